/*
 * Lists the configured ways to earn gems in a modal form and acts on the button of the row tapped.
 * listOffers() builds the rows as a whole, at opening and again once the gift offer is no longer
 * open. A row fills itself from its kind, first with what the kinds share and then with what its
 * own kind changes. The button leads to the rating, the shop or the gift form and closes this one,
 * except that claiming the gems for a rating just redraws the row.
 */
#include "form/BonusUI.h"

#include <optional>

#include "GameWorld.h"
#include "Utils/platform/CAppPlatform.h"
#include "engine/io/Preferences.h"
#include "form/FormHelpers.h"
#include "form/GiftUI.h"
#include "form/Shop.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/ConfigValMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

using kesh::state;

namespace {

constexpr float kRowHeight = 120;
constexpr int kCaptionTag = 1;
constexpr float kAdOffersIconScale = 0.85f;
constexpr float kGiftIconScale = 0.6f;

// Read from the preferences on each call, so a row takes up a new rating the next time it is
// refreshed.
bool hasRated() { return engine::preferences().getBool(CAppPlatform::kRateFreeGemsSetting); }

}  // namespace

bool BonusUI::init() {
  if (!addModalLayout("earn_gems_bg.ccbi") || !listOffers()) return false;
  // Its time may run out while the list is open, and no form counts it down then.
  if (listsGiftOffer_) schedule(&BonusUI::watchGiftOffer, 1);
  return true;
}

bool BonusUI::listOffers() {
  // The method also runs on a filled list, so the old rows and the gift mark must go first, or the
  // new rows would lie over the old.
  itemView_->removeAllChildren();
  listsGiftOffer_ = false;
  const engine::Size view = itemView_->getContentSize();
  float y = view.height;
  for (const kesh::BonusItemInfo& offer : kesh::ConfigValMgr::getSingleton()->filterBonusInfo("bonus")) {
    BonusItem* row = BonusItem::create(offer.bonusId, view);
    if (!row) return false;
    // Lowered before the row is placed, since y is the row's lower edge: a view 400 high puts rows
    // at 280, 160 and 40.
    y -= kRowHeight;
    row->setPosition(0, y);
    itemView_->addChild(row);
    // Stays true once any row is the gift offer; init() starts the watch on the strength of it.
    listsGiftOffer_ = listsGiftOffer_ || offer.bonusId == kesh::BONUS_DAILY_GEMS;
  }
  return true;
}

void BonusUI::watchGiftOffer(float) {
  if (state().iapGift.stateAt(kesh::clockSecond()) == kesh::IapGiftInfo::kOfferOpen) return;
  // The timer stops before the rebuild, so the list is made anew once and not on every later
  // second.
  unschedule(&BonusUI::watchGiftOffer);
  listOffers();
}

void BonusUI::menuCloseCallback() { GameWorld::current()->hideBonusUI(); }

bool BonusUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node).bind("ItemView", itemView_).bound();
}

engine::ControlCallback BonusUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuCloseCallback", &BonusUI::menuCloseCallback).resolved();
}

bool BonusItem::init(int kind, engine::Size viewSize) {
  if (!addLayout("earn_gems_item.ccbi", viewSize)) return false;
  kind_ = kind;
  refreshInfo();
  return true;
}

void BonusItem::refreshInfo() {
  const kesh::BonusItemInfo offer = kesh::ConfigValMgr::getSingleton()->getBonusItemInfo(kind_);
  // Only the rating keeps a count here: "1/1" after a rating where one is allowed, while other
  // kinds start from 0.
  const int timesDone = kind_ == kesh::BONUS_RATE_APP && hasRated() ? 1 : 0;
  gems_->setString(intToString(offer.val));
  nums_->setString(formatString("%d/%d", timesDone, offer.nums));
  name_->setString(localText(formatString("bonus_title_%d", kind_)));
  desc_->setString(localText(formatString("bonus_desc_%d", kind_)));

  // Must follow the shared texts, because the methods below overwrite or hide some of them.
  switch (kind_) {
    case kesh::BONUS_RATE_APP:
      return showRating();
    case kesh::BONUS_AD_OFFERS:
      return showAdOffers();
    case kesh::BONUS_DAILY_GEMS:
      return showGiftOffer();
    default:
      return;
  }
}

void BonusItem::showRating() {
  name_->setString(localText("bonus_title_0", CAppPlatform::sharedAppPlatform()->getAppName()));
  icon_->setFrame(frameNamed("bonus_0"));
  // Before a rating the button keeps the layout's caption and leads to the rating. Afterwards it
  // offers the gems, until the state carries the GradeGem mark.
  if (!hasRated()) return;
  labelOf(*btnEarn_, kCaptionTag)->setString(localText("bonus_get"));
  btnEarn_->setEnabled(!state().hasMask1_GradeGem());
}

void BonusItem::showAdOffers() {
  icon_->setFrame(frameNamed("map_Gems_icon"));
  icon_->setScale(kAdOffersIconScale);
  // This row shows neither an amount nor a count, so the figures just written by refreshInfo() are
  // hidden.
  gems_->setVisible(false);
  earnTypeIcon_->setVisible(false);
  nums_->setVisible(false);
}

void BonusItem::showGiftOffer() {
  icon_->setFrame(frameNamed("bonus_2"));
  icon_->setScale(kGiftIconScale);
  const std::optional<int> percent = GiftUI::firstPackagePercent();
  // Without a percentage both texts are emptied, which also removes the amount that refreshInfo()
  // wrote. A percentage of 50 shows as "+50%".
  desc_->setString(percent ? localText("bonus_desc_3", *percent) : "");
  gems_->setString(percent ? formatString("+%d%%", *percent) : "");
  nums_->setVisible(false);
}

void BonusItem::menuEarnCallback() {
  GameWorld& world = *GameWorld::current();
  switch (kind_) {
    case kesh::BONUS_RATE_APP:
      // After a rating the same button asks for the gems. It returns early, so the list stays open
      // and the row shows the new state.
      if (hasRated()) {
        state().requestGradeGem();
        return refreshInfo();
      }
      CAppPlatform::sharedAppPlatform()->rateApp();
      break;
    case kesh::BONUS_AD_OFFERS:
      world.showShop(kesh::SHOP_TREASURE);
      // The shop is looked up again after the call and may be absent, in which case the form still
      // closes.
      if (world.shop) world.shop->showFreeGemsShop();
      break;
    case kesh::BONUS_DAILY_GEMS:
      world.showGiftUI();
      break;
    default:
      // A kind without an action leaves the form open.
      return;
  }
  // Kept for last: this row belongs to the form being hidden, so no member may be used after it.
  world.hideBonusUI();
}

bool BonusItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Icon", icon_)
      .bind("EarnTypeIcon", earnTypeIcon_)
      .bind("Name", name_)
      .bind("Desc", desc_)
      .bind("Nums", nums_)
      .bind("Gems", gems_)
      .bind("BtnEarn", btnEarn_)
      .bound();
}

engine::ControlCallback BonusItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuEarnCallback", &BonusItem::menuEarnCallback).resolved();
}
