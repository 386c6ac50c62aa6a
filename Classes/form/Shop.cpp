/*
 * Fills, refreshes and sells the buttons of one shop page, where a button's tag tells what it
 * stands for. After init has loaded the layout, page_ directs both redraws and taps. On the
 * treasure page treasureItemOf splits the tags into packs, fills and the free gems; on the
 * building pages a tag is an index into items_. The free gems' page hides the treasure and
 * switches page_, and going back undoes both. Decorations come from a table that asks this object
 * for its columns.
 */
#include "form/Shop.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "GameWorld.h"
#include "Utils/platform/CAppPlatform.h"
#include "engine/Engine.h"
#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "form/NotifyUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

using namespace engine;
using namespace kesh;

namespace {

/// By page, from 1.
constexpr const char* kPageLayouts[] = {"shop_treasure.ccbi", "shop_army.ccbi",        "shop_resources.ccbi",
                                        "shop_defenses.ccbi", "shop_decorations.ccbi", "shop_shield.ccbi"};
constexpr const char* kDecorationLayout = "shop_decorationsItem.ccbi";
constexpr int kDecorationsPerColumn = 2;

// Children of a page's root.
constexpr int kFirstPurchaseTag = 0;
constexpr int kListTag = 1;

// Children of a button.
constexpr int kPriceTag = 1;
constexpr int kAmountTag = 2;
constexpr int kNameTag = 3;
constexpr int kBuildTimeTag = 4;
constexpr int kPictureTag = 5;
constexpr int kCurrencyTag = 6;
constexpr int kBadgeTag = 100;

constexpr int kBestGemPack = 5;
constexpr int kFreeGemsButton = 12;

/// The types of a resource fill, for gold. Those for elixir follow in the same order.
enum Fill : int { kTenth, kHalf, kTopUp, kFillsPerResource };

bool isFill(int type) { return type >= 0 && type < 2 * kFillsPerResource; }

/// What a button of the treasure page sells. Its tag counts the store's gem packs first, then the resource fills;
/// the button that leads to the free gems has a tag of its own.
struct TreasureItem {
  enum Kind { GemPack, FreeGems, Fill } kind;
  /// The pack's position in the store's list, or the fill's type.
  int index;
};

// With six packs, tags 0 to 5 are packs, 6 to 11 are fills 0 to 5, and 12 is the free gems. That
// test has to precede the fallback, which would make tag 12 a fill 6.
TreasureItem treasureItemOf(int tag) {
  const int packs = state().getIAPNums();
  if (tag < packs) return {TreasureItem::GemPack, tag};
  if (tag == kFreeGemsButton) return {TreasureItem::FreeGems, 0};
  return {TreasureItem::Fill, tag - packs};
}
MoneyType resourceOf(int fill) { return fill < kFillsPerResource ? MONEY_GOLD : MONEY_OIL; }
int capacityFor(MoneyType resource) { return resource == MONEY_GOLD ? state().myInfo.maxGold : state().myInfo.maxOil; }

// Tenths and halves are priced by the storage's capacity, not its contents. With room for 1000 and
// 700 in store, a tenth asks for 100, a half for 500 and a top-up for the missing 300. An unknown
// type costs 0.
int fillPrice(int type) {
  if (!isFill(type)) return 0;
  const int fill = type % kFillsPerResource;
  const int capacity = capacityFor(resourceOf(type));
  const int wanted = fill == kTopUp ? Shop::getValue(type) : capacity / (fill == kTenth ? 10 : 2);
  return LogicInfo::countOther2Gem(std::max(wanted, 0));
}

bool giftOfferRuns() { return state().iapGift.stateAt(kesh::clockSecond()) == IapGiftInfo::kOfferOpen; }

// Refreshes repeat, so a badge that is already there is kept. It lies one step below the price
// label, which stays readable on top.
void markAsBestDeal(Node& button) {
  if (button.getChildByTag(kBadgeTag)) return;
  Sprite* badge = Sprite::createWithFrame(frameNamed("shop_best_deal"));
  badge->setPosition(0.9f * button.getContentSize().width, 0.6f * button.getContentSize().height);
  badge->setScale(0.8f);
  button.addChild(badge, labelOf(button, kPriceTag)->getZOrder() - 1, kBadgeTag);
}

// Settles the badge anew on each call, so a refresh after the gift offer's end takes it off. The
// pack at kBestGemPack wears it regardless.
void showGemPack(Node& button, int position) {
  const InPurchaseProductInfo* pack = state().getIAPInfo(position);
  if (!pack) return;
  labelOf(button, kPriceTag)->setString(pack->priceText);
  labelOf(button, kAmountTag)->setString(intToString(pack->gems));

  const bool hasGift = state().iapGift.getIapGift(position + 1) && giftOfferRuns();
  if (hasGift || position == kBestGemPack) {
    markAsBestDeal(button);
  } else {
    button.removeChild(button.getChildByTag(kBadgeTag));
  }
}

// Only ever switches the button off: room that opens up later does not switch it on again.
void showFill(ControlButton& button, int type) {
  if (Shop::getValue(type) < 1) button.setEnabled(false);
  showPrice(labelOf(button, kPriceTag), fillPrice(type), MONEY_GEM);
  labelOf(button, kAmountTag)->setString(intToString(Shop::getNums(type)));
}

void confirmPurchase() { MessageUI::show(MESSAGE_BUY_OK, {}, localText("buy_ok"), PENDING_NONE); }

/// The shields' page offers one day, two days and a week, in that order.
int shieldDaysOf(int tag) {
  constexpr int kOneDay = 0;
  constexpr int kTwoDays = 1;
  return tag == kOneDay ? 1 : tag == kTwoDays ? 2 : 7;
}

void buyShield(int tag) {
  if (state().payProtectTime(shieldDaysOf(tag))) {
    confirmPurchase();
  } else {
    MessageUI::show(MESSAGE_NO_GEM, {}, {}, PENDING_NONE);
  }
}

void takeOffer(int tag) {
  CAppPlatform& platform = *CAppPlatform::sharedAppPlatform();
  if (tag == Shop::kVideoOffer) platform.showFlurryVideoAds();
  if (tag == Shop::kOfferWall) platform.showTapJoyOfferswall();
  if (tag == Shop::kClickOffer) platform.showChartBoostAds();
}

}  // namespace

bool Shop::init(int page) {
  if (page < SHOP_TREASURE || page > SHOP_SHIELDS) return false;
  page_ = page;
  items_ = state().shopData[page - 1];
  pageRoot_ = addOverBackdrop(kPageLayouts[page - 1]);
  if (!pageRoot_) return false;

  auto* scrollView = pageRoot_->getChildByTag<ScrollView>(kListTag);
  const bool withFreeGems = page == SHOP_TREASURE && state().appOffersOn != 0;
  if (withFreeGems) {
    Node* longerList = loadLayout("shop_treasureList_1.ccbi");
    if (!longerList) return false;
    // Has to happen before itemContainer is read below, or lookups by tag would search the
    // replaced container.
    scrollView->setContainer(longerList);
  }
  itemContainer = scrollView->getContainer();
  // The button for the free gems has tag 12, outside the run from 0 that refreshItems walks.
  // Thirteen children give a count of 12, for tags 0 to 11.
  itemCount_ = static_cast<int>(itemContainer->getChildren().size()) - (withFreeGems ? 1 : 0);
  list_ = scrollView;

  if (page != SHOP_DECORATIONS) {
    refreshItems();
  } else if (!addDecorationTable()) {
    return false;
  }
  // Set only now, because addDecorationTable may have put its table into list_.
  list_->setDelegate(&drag_);

  // The tutorial's arrow would not follow the list.
  if (tutorial().targetControl) scrollView->setTouchEnabled(false);
  if (page == SHOP_TREASURE && state().hasMask1_Pay()) pageRoot_->getChildByTag(kFirstPurchaseTag)->setVisible(false);
  // No form counts the gift offer down while the shop is open, and its packs must not outlast it.
  if (page == SHOP_TREASURE && giftOfferRuns()) schedule(&Shop::watchGiftOffer, 1);
  return true;
}

// Runs once a second and stops itself at the first call after the offer. showGemPack then finds no
// offer running and strips the badges it gave for gifts.
void Shop::watchGiftOffer(float) {
  if (giftOfferRuns()) return;
  unschedule(&Shop::watchGiftOffer);
  // The treasure's buttons stay behind the free gems' page, which may be shown now.
  for (int position = 0; position < state().getIAPNums(); ++position) {
    if (auto* button = itemContainer->getChildByTag<ControlButton>(position)) showGemPack(*button, position);
  }
}

void Shop::refreshItems() {
  for (int index = 0; index < itemCount_; ++index) refreshShopItem(index);
}

// The offers are handled first because their buttons live under freeGemsRoot_, not in
// itemContainer. Shield buttons keep what their layout says.
void Shop::refreshShopItem(int index) {
  if (page_ == SHOP_FREE_GEMS) return refreshOffer(index);
  auto* button = itemContainer->getChildByTag<ControlButton>(index);
  if (!button || page_ == SHOP_SHIELDS) return;
  if (page_ == SHOP_TREASURE) {
    refreshTreasure(*button, index);
  } else {
    refreshCard(*button, index);
  }
}

// drag_ lets only taps through, so that dragging the list buys nothing.
void Shop::menuItemCallback(ControlButton* sender, ControlEvent event) {
  if (!drag_.isTap(event, *list_)) return;
  const int tag = sender->getTag();
  switch (page_) {
    case SHOP_TREASURE:
      return buyTreasure(tag);
    case SHOP_SHIELDS:
      return buyShield(tag);
    case SHOP_FREE_GEMS:
      return takeOffer(tag);
    default:
      return buyBuilding(tag);
  }
}

// Treasure

int Shop::getValue(int type) {
  if (!isFill(type)) return 0;
  constexpr double kFullestOnOffer[kFillsPerResource] = {0.9, 0.5, 1};
  const MoneyType resource = resourceOf(type);
  // With room for 1000 and 950 in store, the tenth gives 900 - 950 = -50 and the half 500 - 950 =
  // -450, so neither is on offer, while the top-up gives 1000 - 950 = 50.
  return wholePart(capacityFor(resource) * kFullestOnOffer[type % kFillsPerResource] - state().getMoney(resource));
}

int Shop::getNums(int type) { return LogicInfo::countGem2Other(fillPrice(type)); }

void Shop::refreshTreasure(ControlButton& button, int index) {
  const TreasureItem item = treasureItemOf(index);
  switch (item.kind) {
    case TreasureItem::GemPack:
      return showGemPack(button, item.index);
    case TreasureItem::Fill:
      return showFill(button, item.index);
    case TreasureItem::FreeGems:
      return;
  }
}

void Shop::buyTreasure(int tag) {
  const TreasureItem item = treasureItemOf(tag);
  switch (item.kind) {
    case TreasureItem::GemPack:
      // The store counts its packs from 1.
      state().InPurchase(item.index + 1);
      return;
    case TreasureItem::FreeGems:
      return showFreeGemsShop();
    case TreasureItem::Fill: {
      const int price = fillPrice(item.index);
      if (resourceOf(item.index) == MONEY_GOLD ? state().getGoldEx(price) : state().getOilEx(price)) confirmPurchase();
      // A fill changes what its storage holds, and with it the room for the resource's other
      // fills, so the whole page is redrawn.
      return refreshItems();
    }
  }
}

// Free gems

void Shop::showFreeGemsShop() {
  if (freeGemsRoot_) return;
  freeGemsRoot_ = addLayout("shop_freegemes.ccbi");
  if (!freeGemsRoot_) return;
  // Hidden, not removed, so that going back can show it again. If the layout failed to load, the
  // treasure stays in use.
  pageRoot_->setVisible(false);
  page_ = SHOP_FREE_GEMS;
  for (const Offer offer : {kVideoOffer, kOfferWall, kClickOffer}) refreshOffer(offer);
}

// Needs freeGemsRoot_ to be loaded. An index that is none of the three offers changes nothing.
void Shop::refreshOffer(int index) {
  const Node* offers = freeGemsRoot_->getChildByTag<ScrollView>(kListTag)->getContainer();
  auto* button = offers->getChildByTag<ControlButton>(index);
  if (index == kVideoOffer) button->setEnabled(state().flurryAdOn != 0);
  if (index == kOfferWall) button->setEnabled(state().tapjoyAdOn != 0);
  if (index == kClickOffer) button->setEnabled(state().freeGemResult && state().chartboostAdOn != 0);
}

// Buildings

const BuildingInfo* Shop::buildingAt(int index) const {
  if (index < 0 || index >= std::ssize(items_)) return nullptr;
  // The clan castle is listed by its id, every other building by its kind.
  const int entry = items_[index];
  return BuildingMgr::getSingleton()->getBuildingInfo(makeId(isClanCastle(entry) ? BUILDING_CLANCASTLE : entry, 1));
}

const BuildingInfo* Shop::refreshCard(ControlButton& card, int index) {
  const BuildingInfo* row = buildingAt(index);
  if (!row) {
    card.setEnabled(false);
    return nullptr;
  }

  const int price = isBuilderHut(row->ID) ? state().countCurWorkerBuildingPrice() : row->BuildCost;
  const int owned = TownhallLevelInfo::getBuildingCurNums(kindOf(row->ID));
  const int allowed = TownhallLevelInfo::getSingleton()->getBuildingMaxNums(kindOf(row->ID));
  labelOf(card, kNameTag)->setString(row->Name);
  labelOf(card, kPriceTag)->setString(intToString(price));
  // A decoration that is not allowed yet keeps what its layout says about that.
  if (allowed > 0 || page_ != SHOP_DECORATIONS) {
    labelOf(card, kAmountTag)->setString(formatString("%d/%d", owned, allowed));
  }
  // With 2 of 2 built the card reads 2/2 and is switched off.
  if (owned >= allowed) card.setEnabled(false);
  return row;
}

// Refuses what the storages cannot hold: a cost of 5000 gold with room for 4000 ends in a note,
// and the shop stays open. Whether the player has the money now is not tested here, and a price in
// gems skips the test.
void Shop::buyBuilding(int tag) {
  const BuildingInfo* row = buildingAt(tag);
  if (!row) return;
  const MoneyType currency = row->BuildResource;
  if ((currency == MONEY_GOLD || currency == MONEY_OIL) && row->BuildCost > capacityFor(currency)) {
    return NotifyUI::note(localText(currency == MONEY_GOLD ? "uplevel_error_gold" : "uplevel_error_oil"));
  }

  state().addBuilding(row->ID, -1, -1);
  advanceGuide();
  GameWorld::current()->hideTypeShop();
  GameWorld::current()->hideShop();
}

// Decorations

/// Lays a table over the layout's scroll view, which then only holds it.
bool Shop::addDecorationTable() {
  const Node* sample = loadLayout(kDecorationLayout);
  if (!sample) return false;
  // The sample is loaded only to be measured. cellSizeForTable hands out this size, so it must be
  // known before the table loads its data.
  cardSize_ = sample->getContentSize();

  TableView* table = TableView::create(this, list_->getViewSize());
  table->setDirection(ScrollDirection::Horizontal);
  table->reloadData();
  table->setAnchorPoint({0, 0});
  list_->setTouchEnabled(false);
  list_->addChild(table);
  // From here on taps are judged against the table, the view that now moves under the finger.
  list_ = table;
  return true;
}

int Shop::numberOfCellsInTableView(TableView*) {
  // Rounds up, so a single last decoration gets its own column: 5 give (5 + 2 - 1) / 2 = 3
  // columns, 4 give 2, none give 0.
  return (static_cast<int>(items_.size()) + kDecorationsPerColumn - 1) / kDecorationsPerColumn;
}

// Stacks a column's cards from the top down. In a view 320 high with cards of 140, the first sits
// at 320 - 10 - 140 = 170 and the second at 170 - 20 - 140 = 10. Of 5 entries, column 2 holds only
// index 4.
TableViewCell* Shop::tableCellAtIndex(TableView* table, int column) {
  constexpr float kMargin = 10;
  constexpr float kGap = 20;

  TableViewCell* cell = TableViewCell::create();
  float top = table->getViewSize().height - kMargin;
  const int first = column * kDecorationsPerColumn;
  for (int index = first; index < first + kDecorationsPerColumn && index < std::ssize(items_); ++index) {
    CUINode* holder = CUINode::createWithFile(kDecorationLayout, this);
    if (!holder) break;
    holder->setTouchControlView(dynamic_cast<Layer*>(itemContainer));
    holder->setPositionY(std::trunc(top - cardSize_.height));
    cell->addChild(holder);
    top -= cardSize_.height + kGap;

    // Relies on the layout's shape: the card has to be the first child of the root. Anything but a
    // ControlButton there is left as it is.
    const Node& root = *holder->getChildren().front();
    if (auto* card = dynamic_cast<ControlButton*>(root.getChildren().front().get())) refreshDecoration(*card, index);
  }
  return cell;
}

void Shop::refreshDecoration(ControlButton& card, int index) {
  // All cards share one layout, so each gets its index here, which menuItemCallback later reads
  // back from the tag.
  card.setTag(index);
  const BuildingInfo* row = refreshCard(card, index);
  if (!row) return;
  const char* currencyIcon = row->BuildResource == MONEY_OIL    ? "shop_Elixir_icon"
                             : row->BuildResource == MONEY_GOLD ? "shop_Coins_icon"
                                                                : "shop_Gems_icon";
  card.getChildByTag<Sprite>(kPictureTag)->setFrame(frameNamed(row->ResName));
  card.getChildByTag<Sprite>(kCurrencyTag)->setFrame(frameNamed(currencyIcon));
  labelOf(card, kBuildTimeTag)->setString("None");
}

void Shop::menuCloseCallback() {
  GameWorld::current()->hideShop();
  // Uses none of the form's members, so it can follow hideShop.
  recountShopBadge();
}

// Goes back one level: from the free gems to the treasure, from any other page to the shop's menu.
// Clearing freeGemsRoot_ also lets showFreeGemsShop open its page again.
void Shop::menuBackCallback() {
  if (freeGemsRoot_) {
    removeChild(std::exchange(freeGemsRoot_, nullptr));
    pageRoot_->setVisible(true);
    page_ = SHOP_TREASURE;
  } else {
    GameWorld::current()->showTypeShop();
    GameWorld::current()->hideShop();
  }
}

ControlCallback Shop::onResolveCCBCCControlSelector(Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuItemCallback", &Shop::menuItemCallback)
      .on("menuCloseCallback", &Shop::menuCloseCallback)
      .on("menuBackCallback", &Shop::menuBackCallback)
      .resolved();
}
