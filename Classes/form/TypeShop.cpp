#include "form/TypeShop.h"

#include <algorithm>

#include "GameWorld.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Label.h"
#include "form/FormHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/LogicInfo.h"

using namespace kesh;

namespace {

/// A page whose button can carry the count of the buildings that are new.
struct MarkedPage {
  ShopPage page;
  int buttonTag;
  bool LogicInfo::*marked;
  const char* setting;
};

constexpr MarkedPage kMarkedPages[] = {
    {SHOP_ARMY, 1, &LogicInfo::shopTip1, "shopTips1"},
    {SHOP_RESOURCES, 2, &LogicInfo::shopTip2, "shopTips2"},
    {SHOP_DEFENCES, 3, &LogicInfo::shopTip3, "shopTips3"},
};

constexpr int kMarkerTag = 1;
constexpr int kCountTag = 1;
constexpr int kHighestCount = 99;

}  // namespace

bool TypeShop::init() {
  menu = addOverBackdrop("shop_menu.ccbi");
  if (!menu) return false;

  const LogicInfo& state = *LogicInfo::getSingleton();
  for (const MarkedPage& category : kMarkedPages) {
    const int count = state.*category.marked ? state.showNums(category.page) : 0;
    if (count <= 0) continue;
    Node* marker = menu->getChildByTag(category.buttonTag)->getChildByTag(kMarkerTag);
    marker->setVisible(true);
    marker->getChildByTag<engine::BitmapLabel>(kCountTag)->setString(intToString(std::min(count, kHighestCount)));
  }
  return true;
}

void TypeShop::openPage(ShopPage page) {
  // In this order the two forms' sheet stays loaded.
  GameWorld::current()->showShop(page);
  GameWorld::current()->hideTypeShop();

  const MarkedPage* category = std::ranges::find(kMarkedPages, page, &MarkedPage::page);
  if (category == std::end(kMarkedPages)) return;
  LogicInfo::getSingleton()->*category->marked = false;
  engine::preferences().setBool(category->setting, false);
  recountShopBadge();
  advanceGuide();
}

void TypeShop::menuCloseCallback() {
  GameWorld::current()->hideTypeShop();
  recountShopBadge();
}

void TypeShop::menuBackCallback() { GameWorld::current()->hideTypeShop(); }

engine::ControlCallback TypeShop::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuShopCallback1", &TypeShop::menuShopCallback<SHOP_TREASURE>)
      .on("menuShopCallback2", &TypeShop::menuShopCallback<SHOP_ARMY>)
      .on("menuShopCallback3", &TypeShop::menuShopCallback<SHOP_RESOURCES>)
      .on("menuShopCallback4", &TypeShop::menuShopCallback<SHOP_DEFENCES>)
      .on("menuShopCallback5", &TypeShop::menuShopCallback<SHOP_DECORATIONS>)
      .on("menuShopCallback6", &TypeShop::menuShopCallback<SHOP_SHIELDS>)
      .on("menuCloseCallback", &TypeShop::menuCloseCallback)
      .on("menuBackCallback", &TypeShop::menuBackCallback)
      .resolved();
}
