/*
 * Shows the gift offer in one of two views: packages for sale under a countdown, or the days of a
 * payout with a claim. refreshInfo() picks the view from the flag in the shared state, and
 * onOfferChanged() calls it again on an open form. While the offer is open, click() runs each
 * second and hands back to refreshInfo() when the time is up. showPackages() records the product
 * behind each slot, which menuBuyCallback later looks up by the slot's number.
 */
#include "form/GiftUI.h"

#include <cstdint>
#include <iterator>

#include "GameWorld.h"
#include "engine/scene/Sprite.h"
#include "form/FormHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

using kesh::IapGiftInfo;
using kesh::server;
using kesh::state;

namespace {

enum PackageTag : int { kPackGems = 102, kPercent = 103, kHighlight = 104, kPile = 105, kPrice = 106 };
enum DayTag : int { kDayName = 1, kDayGems = 2, kTodayMarker = 4 };

IapGiftInfo& offer() { return state().iapGift; }

std::optional<int> percentOf(int productId, const kesh::IapHighlightInfo& package) {
  const kesh::InPurchaseProductInfo* product = state().getIAPInfoFromProductID(productId);
  if (!product || product->gems <= 0) return std::nullopt;
  // The package's extra is added to the product's own 100 percent: 500 extra gems on a product of
  // 250 give 300. The test above keeps out a division by zero.
  return kesh::saturate(int64_t{package.totalGem} * 100 / product->gems + 100);
}

void showPackage(engine::Node& slot, int productId, const kesh::IapHighlightInfo& package) {
  const kesh::InPurchaseProductInfo* product = state().getIAPInfoFromProductID(productId);
  const std::optional<int> percent = percentOf(productId, package);
  slot.getChildByTag(kHighlight)->setVisible(package.highlight != 0);
  slot.getChildByTag<engine::Sprite>(kPile)->setFrame(frameNamed(formatString("ui_gems_%d", slot.getTag())));
  labelOf(slot, kPrice)->setString(product ? product->priceText : "");
  labelOf(slot, kPercent)->setString(percent ? formatString("%d%%", *percent) : "");
  // A percent exists only for a known product, so product is not null when it is read here.
  labelOf(slot, kPackGems)->setString(percent ? intToString(product->gems) : "");
}

// With today at 3, days 1 and 2 get reward_btn_3, day 3 gets reward_btn_1 and later days get
// reward_btn_2.
const char* dayFrame(int day, int today) {
  if (day < today) return "reward_btn_3";
  return day == today ? "reward_btn_1" : "reward_btn_2";
}

}  // namespace

bool GiftUI::init() {
  if (!addModalLayout("reward.ccbi")) return false;
  // May end the offer and so change the flag, which is why the flag is read only afterwards.
  refreshInfo();
  // The form manager cannot close a form that it has not been handed yet.
  return offer().corFlag != IapGiftInfo::kNoOffer;
}

std::optional<int> GiftUI::firstPackagePercent() {
  if (offer().gifts.empty()) return std::nullopt;
  const auto& [productId, package] = *offer().gifts.begin();
  return percentOf(productId, package);
}

void GiftUI::onOfferChanged() {
  const GameWorld* world = GameWorld::current();
  // With no world or no open form there is nothing to redraw; the form reads the offer when it is
  // next opened.
  if (world && world->giftUI) world->giftUI->refreshInfo();
}

void GiftUI::refreshInfo() {
  // Stops the countdown whichever view follows; only the open offer starts it again, so repeated
  // calls leave one timer at most.
  unschedule(&GiftUI::click);
  // Its time up, the open offer ends here as at the countdown's last tick, though that passed while the form was shut.
  const int now = kesh::clockSecond();
  // The stored flag can lag behind the clock. timeEnd() runs before the switch, which then reads
  // the flag afresh.
  if (offer().corFlag == IapGiftInfo::kOfferOpen && offer().stateAt(now) != IapGiftInfo::kOfferOpen) offer().timeEnd();
  switch (offer().corFlag) {
    case IapGiftInfo::kOfferOpen:
      showPackages();
      schedule(&GiftUI::click, 1);
      // Writes the time at once; the timer's first call comes only a second later.
      return click(0);
    case IapGiftInfo::kNoOffer:
      return GameWorld::current()->hideGiftUI();
    case IapGiftInfo::kPayingOut:
      return showDays();
    default:
      return;
  }
}

void GiftUI::showPackages() {
  claimNode_->setVisible(false);
  tipNode_->setVisible(true);
  closeBtn_->setVisible(true);
  titleLabel_->setString(localText("first_package_title"));
  const std::optional<int> percent = firstPackagePercent();
  infoLabel_->setString(percent ? localText("gift_packages_tip", *percent) : "");

  slotProducts_.clear();
  auto package = offer().gifts.begin();
  // Slots are numbered from 1 by tag, and the first missing number ends the loop. With 3 slots and
  // 2 packages the third is hidden; packages beyond the last slot are not shown.
  for (int number = 1; engine::Node* slot = tipNode_->getChildByTag(number); ++number) {
    slot->setVisible(package != offer().gifts.end());
    if (!slot->isVisible()) continue;
    showPackage(*slot, package->first, package->second);
    // Slots fill without gaps, so slot n has its product at index n - 1.
    slotProducts_.push_back(package->first);
    ++package;
  }
}

void GiftUI::showDays() {
  claimNode_->setVisible(true);
  tipNode_->setVisible(false);
  // No close button in this view: the player leaves it by claiming.
  closeBtn_->setVisible(false);
  titleLabel_->setString(localText("recharge_package_title"));

  const int today = offer().gotDays;
  for (int day = 1; auto* slot = claimNode_->getChildByTag<engine::ControlButton>(day); ++day) {
    slot->setVisible(day <= offer().totalDays);
    slot->setTouchEnabled(false);
    slot->setBackgroundFrame(engine::ControlState::Normal, frameNamed(dayFrame(day, today)));
    slot->getChildByTag(kTodayMarker)->setVisible(day == today);
    labelOf(*slot, kDayName)->setString(formatString("Day %d", day));
    labelOf(*slot, kDayGems)->setString(intToString(offer().corClaim));
  }
}

void GiftUI::click(float) {
  const int now = kesh::clockSecond();
  if (offer().stateAt(now) != IapGiftInfo::kOfferOpen) return refreshInfo();
  timeLabel_->setString(formatDuration(offer().secondsLeft(now), true));
}

void GiftUI::menuBuyCallback(engine::ControlButton* sender) {
  const int number = sender->getParent()->getTag();
  // The slot's tag comes from the layout, so it is checked before it becomes an index: slot 2
  // reads entry 1.
  if (number >= 1 && number <= std::ssize(slotProducts_)) {
    state().InPurchase(slotProducts_[number - 1]);
  }
}

void GiftUI::menuClaimCallback() {
  // The gems are added before the notification, so that listeners find the new amount. The server
  // is told after that, and its answer is not awaited.
  state().chgGem(offer().corClaim);
  state().onNotify(kesh::NOTIFY_USER_INFO);
  server().getIapClaim(offer().buyId);
  GameWorld::current()->hideGiftUI();
}

void GiftUI::menuCloseCallback() { GameWorld::current()->hideGiftUI(); }

bool GiftUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("timeLabel", timeLabel_)
      .bind("titleLabel", titleLabel_)
      .bind("infoLabel", infoLabel_)
      .bind("tipNode", tipNode_)
      .bind("claimNode", claimNode_)
      .bind("closeBtn", closeBtn_)
      .bound();
}

engine::ControlCallback GiftUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBuyCallback", &GiftUI::menuBuyCallback)
      .on("menuClaimCallback", &GiftUI::menuClaimCallback)
      .on("menuCloseCallback", &GiftUI::menuCloseCallback)
      .on("menuGetGemCallback", &GiftUI::menuGetGemCallback)
      .resolved();
}
