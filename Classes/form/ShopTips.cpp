/*
 * Keeps one mark per building page twice, as a flag in the game state for quick reads and as a
 * stored setting. kTips ties the two to their page, and loadShopTips has to run before the flags
 * reflect what was stored.
 */
#include "form/ShopTips.h"

#include <algorithm>
#include <iterator>

#include "engine/io/Preferences.h"
#include "form/FormHelpers.h"
#include "kesh/Game.h"
#include "kesh/state/LogicInfo.h"

using namespace kesh;

namespace {

struct Tip {
  ShopPage page;
  bool LogicInfo::*mark;
  const char* setting;
};

constexpr Tip kTips[] = {
    {SHOP_ARMY, &LogicInfo::shopTip1, "shopTips1"},
    {SHOP_RESOURCES, &LogicInfo::shopTip2, "shopTips2"},
    {SHOP_DEFENCES, &LogicInfo::shopTip3, "shopTips3"},
};

const Tip* tipOf(ShopPage page) {
  const Tip* tip = std::ranges::find(kTips, page, &Tip::page);
  return tip == std::end(kTips) ? nullptr : tip;
}

}  // namespace

void loadShopTips() {
  engine::Preferences& preferences = engine::preferences();
  const int knownLevel = preferences.getInt("LastTownHallLevel");
  if (knownLevel <= 0) {
    preferences.setInt("LastTownHallLevel", 1);
  } else if (knownLevel != state().buildingNums.level) {
    for (const Tip& tip : kTips) preferences.setBool(tip.setting, true);
    preferences.setInt("LastTownHallLevel", state().buildingNums.level);
  }
  for (const Tip& tip : kTips) state().*tip.mark = preferences.getBool(tip.setting);
}

int countNewBuildings(ShopPage page) {
  const Tip* tip = tipOf(page);
  return tip && state().*tip->mark ? state().showNums(page) : 0;
}

bool clearShopTip(ShopPage page) {
  const Tip* tip = tipOf(page);
  if (!tip) return false;
  // Both copies are cleared, or the next loadShopTips would bring the mark back.
  state().*tip->mark = false;
  engine::preferences().setBool(tip->setting, false);
  return true;
}

void showShopBadge(const engine::Node& button, int count) {
  constexpr int kLargestCount = 99;
  showBadge(button, std::min(count, kLargestCount));
}
