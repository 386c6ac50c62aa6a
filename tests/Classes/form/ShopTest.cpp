/*
 * Exercises the shop's pages, the menu that leads to them and the sale banner, by tapping cards
 * and comparing what their labels promise with what happens to balances, buildings and message
 * boxes. The fixture prepares products and card lists once the game has started. A test then
 * changes balances or lists and opens a page, in that order, because the cards are made from the
 * state at that moment.
 */
#include <gmock/gmock.h>

#include "Utils/platform/CAppPlatform.h"
#include "form/SaleLogoUI.h"
#include "form/Shop.h"
#include "form/TypeShop.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/world/buildings/Building.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using namespace kesh;
using engine::TouchPhase;
using testing::ElementsAre;

// Tags of two cards on the treasure page: one fills a tenth of the gold storage, the other fills
// it up.
constexpr int kTenthOfGold = 6;
constexpr int kTopUpGold = 8;

class ShopPages : public support::FormTest {
 protected:
  ShopPages() {
    enterGame();
    logic.initInPurchase();
    logic.productIds = {1, 2, 3, 4, 5, 6};
    // Comes last in the set-up. Tests that want other cards overwrite shopData afterwards, and
    // before they open a page.
    logic.initShopData();
  }

  // For pages that can be made. On an unknown page the shop stays null, so the test of that case
  // calls showShop itself.
  static Shop& open(ShopPage page) {
    world().showShop(page);
    return *world().shop;
  }
  // Goes through the shop that is open now, so a button is found again after a page was replaced.
  // The tag has to exist.
  static engine::ControlButton& item(int tag) {
    return *world().shop->itemContainer->getChildByTag<engine::ControlButton>(tag);
  }
};

// A tenth of 100000 is 10000, which costs 19 gems. Those 19 whole gems are worth 10139 gold, and
// that is the amount shown. The tap must then move exactly the two figures on the card.
TEST_F(ShopPages, AFillIsPricedFromTheAmountBeforeRounding) {
  logic.myInfo.maxGold = 100000;
  logic.myInfo.gold = 0;
  open(SHOP_TREASURE);
  EXPECT_EQ(textOf(item(kTenthOfGold), "Price"), "19");
  EXPECT_EQ(textOf(item(kTenthOfGold), "Amount"), "10139");

  tap(item(kTenthOfGold));
  EXPECT_EQ(logic.getMoney(MONEY_GOLD), 10139);
  EXPECT_EQ(logic.getMoney(MONEY_GEM), kGems - 19);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_BUY_OK));
}

TEST_F(ShopPages, ABalanceAboveTheCapacityLeavesNothingToFill) {
  // The balance lies above what the storage holds, so the missing amount would be negative. It has
  // to count as zero for both price and amount.
  logic.myInfo.gold = 9000;
  open(SHOP_TREASURE);
  EXPECT_FALSE(item(kTopUpGold).isEnabled());
  EXPECT_EQ(textOf(item(kTopUpGold), "Price"), "0");
  EXPECT_EQ(textOf(item(kTopUpGold), "Amount"), "0");
}

TEST_F(ShopPages, WithTooFewGemsNeitherAFillNorAShieldIsSoldAndTheBoxLeadsToTheTreasure) {
  logic.myInfo.gem = 1;
  for (const auto& [page, tag] : {std::pair(SHOP_TREASURE, kTopUpGold), std::pair(SHOP_SHIELDS, 0)}) {
    open(page);
    tap(item(tag));
    ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM));
    press(*boxes().back(), "BtnOK");
    ASSERT_NE(world().shop, nullptr) << page;
    EXPECT_EQ(world().shop->page(), SHOP_TREASURE) << page;
    // One shop has taken the place of another here, and closing the old one must not unload the
    // sheet that the new one draws from.
    EXPECT_TRUE(kesh::ImgMgr::getSingleton()->isLoaded("shop")) << page;
    world().hideShop();
  }
  EXPECT_EQ(logic.getMoney(MONEY_GEM), 1);
  EXPECT_THAT(takeRequests(), testing::IsEmpty());
}

TEST_F(ShopPages, APageThatCannotBeMadeLeavesTheSheetAsItFoundIt) {
  // Pages count from 1, as the index page - 1 into shopData shows, so 0 names none.
  constexpr int kNoSuchPage = 0;
  world().showTypeShop();
  world().showShop(kNoSuchPage);
  EXPECT_EQ(world().shop, nullptr);
  // The failed attempt may give back its own hold on the sheet but not that of the menu, which is
  // still open. Once the menu is gone, a failed attempt has to leave the sheet unloaded.
  EXPECT_TRUE(ImgMgr::getSingleton()->isLoaded("shop")) << "the menu holds it";

  world().hideTypeShop();
  world().showShop(kNoSuchPage);
  EXPECT_FALSE(ImgMgr::getSingleton()->isLoaded("shop"));
}

TEST_F(ShopPages, ACardWithNothingToSellIsDisabled) {
  constexpr int kUnknownKind = 399;
  // Card 0 can be bought, card 1 has an allowance of zero, and card 2 is of a kind without data.
  // Card 3 lies past the end of this list of three.
  logic.shopData[SHOP_DEFENCES - 1] = {BUILDING_CANNON, makeId(BUILDING_CLANCASTLE, 1), kUnknownKind};
  open(SHOP_DEFENCES);
  EXPECT_TRUE(item(0).isEnabled());
  EXPECT_EQ(textOf(item(1), "Count"), "0/0");
  for (const int tag : {1, 2, 3}) EXPECT_FALSE(item(tag).isEnabled()) << tag;

  // Events sent directly reach the handlers although the buttons are disabled, so the handlers
  // must cope with a card that has no building.
  for (const int tag : {2, 3}) item(tag).sendEvent(engine::TouchUpInside);
  EXPECT_EQ(base().curBuilding, nullptr);
}

TEST_F(ShopPages, ABuildingDearerThanTheStoragesHoldIsNotHandedOut) {
  // It is the capacity that rules the cannon out here. A balance that is merely too low does not,
  // as the next test shows.
  logic.myInfo.maxGold = 199;
  open(SHOP_DEFENCES);
  tap(item(0));
  EXPECT_NE(world().shop, nullptr);
  EXPECT_EQ(base().curBuilding, nullptr);
}

TEST_F(ShopPages, ABuildingThatCannotBeConfirmedStaysUnpaidUntilGemsMakeUpTheGold) {
  // A failed ASSERT leaves just this lambda, and the test goes on after the call.
  const auto confirm = [this] {
    engine::Node* ok = find(world(), "OK");
    ASSERT_TRUE(ok && ok->isVisible());
    tap(*ok);
  };
  open(SHOP_DEFENCES);
  // 50 gold is too little, yet the building is handed out. Payment is due on confirming, which
  // here must take nothing, send nothing and leave the building new.
  logic.myInfo.gold = 50;
  tap(item(0));
  ASSERT_NE(base().curBuilding, nullptr);
  confirm();
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GOLD));
  EXPECT_EQ(logic.getMoney(MONEY_GOLD), 50);
  EXPECT_EQ(base().curBuilding->placeState, PLACESTATE_NEW);
  EXPECT_THAT(takeRequests(), testing::IsEmpty());

  const int gems = logic.getMoney(MONEY_GEM);
  press(*boxes().back(), "BtnGem");
  EXPECT_LT(logic.getMoney(MONEY_GEM), gems);
  // The current building may be gone once it is placed, and that counts as placed. The check fails
  // only if a building is still waiting as new.
  EXPECT_NE(base().curBuilding ? base().curBuilding->placeState : PLACESTATE_PLACED, PLACESTATE_NEW);
  play(0.5f);

  logic.myInfo.gold = 100000;
  // Gold is plentiful this time and every worker is busy, so the refusal can come only from the
  // workers.
  logic.myInfo.busyWorkers = static_cast<int>(logic.myInfo.workerNums);
  world().showTypeShop();
  open(SHOP_DEFENCES);
  tap(item(0));
  ASSERT_NE(base().curBuilding, nullptr);
  confirm();
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_WORKER));
  EXPECT_EQ(logic.getMoney(MONEY_GOLD), 100000);
  EXPECT_EQ(base().curBuilding->placeState, PLACESTATE_NEW);
}

TEST_F(ShopPages, ATremblingTapBuysADecorationInAScrolledList) {
  constexpr int kFlowers = 608;
  logic.shopData[SHOP_DECORATIONS - 1].assign(47, kFlowers);
  open(SHOP_DECORATIONS);
  drag({900, 440}, {100, 440});
  play(3);
  // The long drag of 800 points scrolled the list. Had it counted as a tap, the shop would have
  // closed with a purchase.
  ASSERT_NE(world().shop, nullptr);

  auto& table = dynamic_cast<engine::TableView&>(*world().shop->itemContainer->getChildren().front());
  // The finger drifts 9 points to the left and the list is moved along by the same 9, from -910 to
  // -919. The touch thus ends on the card it began on and must still count as a tap.
  table.setContentOffset({-910, 0});
  touch(TouchPhase::Began, {460, 440});
  touch(TouchPhase::Moved, {451, 440});
  table.setContentOffset({-919, 0});
  touch(TouchPhase::Ended, {451, 440});
  ASSERT_NE(base().curBuilding, nullptr);
  EXPECT_EQ(base().curBuilding->record->bid, makeId(kFlowers, 1));
}

TEST_F(ShopPages, AClickedOfferPaysOnceAndOnlyOnThePageOfFreeGems) {
  logic.freeGemResult = true;
  logic.chartboostAdOn = 1;
  Shop& shop = open(SHOP_TREASURE);
  // A click reported while the page of free gems is closed must not count.
  CAppPlatform::sharedAppPlatform()->getChartBoostClickGems();
  EXPECT_FALSE(logic.adClickPending);

  press(shop, "FreeGems");
  // The page of free gems is the child added last, and its scroll view carries tag 1.
  const auto& offers = *shop.getChildren().back()->getChildByTag<engine::ScrollView>(1)->getContainer();
  const auto* click = offers.getChildByTag<engine::ControlButton>(Shop::kClickOffer);
  tap(*click);
  EXPECT_EQ(platform.callsOf("showChartBoostAds").size(), 1u);
  EXPECT_FALSE(offers.getChildByTag<engine::ControlButton>(Shop::kVideoOffer)->isEnabled());
  CAppPlatform::sharedAppPlatform()->getChartBoostClickGems();
  EXPECT_TRUE(logic.adClickPending);
  EXPECT_FALSE(click->isEnabled());
}

TEST_F(ShopPages, TheMenuCountsNewBuildingsUntilTheirPageIsOpened) {
  // Allows 150 walls at the first level, more than the marker shows: it stops at 99.
  support::amendTownhall("Name,Wall\n1,150");
  logic.shopTip1 = logic.shopTip3 = true;
  // Looks the marker up on each call, so the check made after going back reads the menu as it is
  // then.
  const auto marker = [](int tag) { return world().typeShop->menu->getChildByTag(tag)->getChildByTag(1); };

  world().showTypeShop();
  EXPECT_FALSE(marker(1)->isVisible()) << "the camp and the barracks stand already";
  EXPECT_TRUE(marker(3)->isVisible());
  EXPECT_EQ(marker(3)->getChildByTag<engine::BitmapLabel>(1)->getString(), "99");

  press(*world().typeShop, "Defences");
  press(*world().shop, "Back");
  EXPECT_FALSE(marker(3)->isVisible());
  // The default of true makes this fail if the cleared mark was not stored at all.
  EXPECT_FALSE(engine::preferences().getBool("shopTips3", true));
  EXPECT_TRUE(logic.shopTip1);
}

TEST_F(ShopPages, TheGiftOffersMarksGoAtItsTimeThoughTheShopStaysOpen) {
  constexpr int kBadge = 100;
  constexpr int kGiftPack = 1;
  constexpr int kBestDeal = 5;
  logic.iapGift = {.corFlag = IapGiftInfo::kOfferOpen, .lastTime = 3, .lastTimeClock = clockSecond(), .gifts = {}};
  // Card tags start at 0 and the product ids at 1, so card 1 sells product 2.
  logic.iapGift.gifts[kGiftPack + 1] = {1500, 0, 7};
  open(SHOP_TREASURE);
  const auto marked = [](int tag) { return item(tag).getChildByTag(kBadge) != nullptr; };
  EXPECT_TRUE(marked(kGiftPack));
  EXPECT_FALSE(marked(0));

  play(4);
  EXPECT_FALSE(marked(kGiftPack)) << "the offer is over, and a pack bought now brings no package";
  // This card has a badge of its own, which the end of the gift offer must not take away.
  EXPECT_TRUE(marked(kBestDeal));
}

TEST_F(ShopPages, TheSaleBannerCountsDownAndLeadsToTheTreasure) {
  world().showSaleLogoUI();
  SaleLogoUI& banner = *world().saleLogoUI;
  const auto after = [&](int seconds) {
    // Each call of click(1) takes one second off, and the seconds add up over the calls of this
    // lambda.
    for (int i = 0; i < seconds; ++i) banner.click(1);
    return textOf(banner, "m_pTimeLabel");
  };
  // The banner starts at 220310 seconds: 2 days, 13 hours, 11 minutes and 50 seconds, of which the
  // seconds are left out while days are shown. Taking off all but 3725 leaves 1h 02m 05s, and
  // played time then takes one more.
  EXPECT_EQ(after(0), "2d 13h 11m");
  EXPECT_EQ(after(220310 - 3725), "1h 02m 05s");
  play(1.1f);
  EXPECT_EQ(after(0), "1h 02m 04s");
  EXPECT_EQ(after(3724), "NOW");

  press(banner, "Buy");
  EXPECT_EQ(world().saleLogoUI, nullptr);
  EXPECT_EQ(world().shop->page(), SHOP_TREASURE);
}

}  // namespace
