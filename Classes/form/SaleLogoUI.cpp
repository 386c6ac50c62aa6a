/*
 * Shows a countdown that steps once a second through a scheduled callback and turns into NOW at
 * zero. refreshInfo starts the schedule, click ends it, and leaving the screen cancels it too.
 */
#include "form/SaleLogoUI.h"

#include "GameWorld.h"
#include "engine/scene/Label.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/Enums.h"

namespace {

// Seconds are dropped while at least a full day is left: 220310 gives 2d 13h 11m, but 3725 gives
// 1h 02m 05s.
std::string formatCountdown(int seconds) {
  const int minutes = seconds / 60;
  const int hours = minutes / 60;
  const int days = hours / 24;
  return days > 0 ? formatString("%dd %.2dh %.2dm", days, hours % 24, minutes % 60)
                  : formatString("%dh %.2dm %.2ds", hours, minutes % 60, seconds % 60);
}

}  // namespace

bool SaleLogoUI::init() {
  if (!addModalLayout("shopsale_logo.ccbi")) return false;
  refreshInfo();
  return true;
}

void SaleLogoUI::onExit() {
  unschedule(&SaleLogoUI::click);
  CUINode::onExit();
}

void SaleLogoUI::refreshInfo() {
  if (secondsLeft_ > 0) {
    // Writes the first value at once, because the schedule first fires a second later.
    click(0);
    schedule(&SaleLogoUI::click, 1);
  } else {
    timeLabel_->setString("NOW");
  }
}

void SaleLogoUI::click(float) {
  if (secondsLeft_ > 0) {
    // Shown first and lowered afterwards, so 1 is the last number on display and the next call
    // switches to NOW.
    timeLabel_->setString(formatCountdown(secondsLeft_--));
  } else {
    unschedule(&SaleLogoUI::click);
    refreshInfo();
  }
}

void SaleLogoUI::menuCloseCallback() { GameWorld::current()->hideSaleLogoUI(); }

void SaleLogoUI::menuBuyCallback() {
  GameWorld::current()->hideSaleLogoUI();
  GameWorld::current()->showShop(kesh::SHOP_TREASURE);
}

bool SaleLogoUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node).bind("m_pTimeLabel", timeLabel_).bound();
}

engine::ControlCallback SaleLogoUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuCloseCallback", &SaleLogoUI::menuCloseCallback)
      .on("menuBuyCallback", &SaleLogoUI::menuBuyCallback)
      .resolved();
}
