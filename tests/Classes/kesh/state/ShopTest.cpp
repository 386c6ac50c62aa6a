#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StateTest.h"
#include "Utils/platform/InPurchase.h"
#include "kesh/data/AchievementInfo.h"

namespace kesh {
namespace {

class Store : public GameTest {
 protected:
  Store() { login(); }

  void sendPrices() { reply(R"({"cid": "iapinfo", "gem1": 200, "gem2": 450, "pricef2": 3.5, "price2": "3,50"})"); }

  void storeReports(bool success) {
    InPurchase::sharedInPurchase()->productId = "gems_02_tire4_marrowfield2801";
    InPurchase::sharedInPurchase()->completedPurchase(success);
  }

  std::size_t consumed() const { return platform.callsOf("consumePurchase").size(); }
};

TEST_F(Store, ListsWhatTheServerPricedAndWhatTheTownHallAllows) {
  EXPECT_EQ(logic.getIAPInfo(0), nullptr);
  sendPrices();
  ASSERT_EQ(logic.getIAPNums(), 6);
  EXPECT_EQ(logic.getIAPInfo(1)->price, 3.5f);
  EXPECT_EQ(logic.getIAPInfo(1)->priceText, "3,50");
  EXPECT_EQ(logic.shopData[0].size(), 12u);
  EXPECT_THAT(logic.shopData[1], ElementsAre(301, 302, 303, 306, 30501));
  EXPECT_EQ(logic.shopData[4].size(), 47u);
  EXPECT_EQ(logic.showNums(3), 4) << "a well and three huts";
  EXPECT_EQ(logic.showNums(4), 7) << "two cannons and five walls";
}

TEST_F(Store, CreditsAPaymentOnceAndStartsItsPackage) {
  sendPrices();
  reply(R"({"cid": "corinfo", "corflag": 0, "corbuyid": [{"bid": 2, "totalgem": 3500, "totaldays": 7},
                                                          {"bid": 2, "totalgem": 1, "totaldays": 1}]})");
  ASSERT_TRUE(logic.InPurchase(2));
  EXPECT_FALSE(logic.InPurchase(1));

  storeReports(true);
  storeReports(true);
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_USER_INFO, NOTIFY_PURCHASE_OK));
  EXPECT_EQ(fromNotifyData(lastNotifyData), 450);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("payotherctrl ctrl=1&gem=450&")));
  EXPECT_EQ(consumed(), 1u);
  EXPECT_TRUE(logic.hasMask1_Pay());
  EXPECT_EQ(logic.iapGift.corClaim, 500);
  EXPECT_FALSE(logic.iapGift.iapDoneForGift(2)) << "the offer is over";
  EXPECT_TRUE(logic.InPurchase(1));
}

TEST_F(Store, APackageOfNoDaysDoesNotStart) {
  reply(R"({"cid": "corinfo", "corflag": 0, "corbuyid": [{"bid": 2, "totalgem": 3500}]})");
  EXPECT_FALSE(logic.iapGift.iapDoneForGift(2));
  EXPECT_EQ(logic.iapGift.corFlag, IapGiftInfo::kOfferOpen);
}

TEST_F(Store, TellsThePlayerOfAFailedPaymentFromTheMainLoop) {
  sendPrices();
  logic.InPurchase(2);
  storeReports(false);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_PURCHASE_FAIL));
  EXPECT_EQ(takeBox(), kNoBox);
  logic.onProcAsyncView();
  EXPECT_EQ(takeBox(), MESSAGE_BUY_GEM_FAILED);
  EXPECT_EQ(logic.myInfo.gem, kGems);
  EXPECT_EQ(logic.purchasingId, -1);
}

TEST_F(Store, CreditsAPaymentThatCameBeforeThePricesOnceTheyArrive) {
  storeReports(true);
  EXPECT_EQ(logic.myInfo.gem, kGems);
  EXPECT_EQ(consumed(), 0u);
  EXPECT_THAT(takeNotifications(), IsEmpty());

  sendPrices();
  sendPrices();
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_USER_INFO, NOTIFY_PURCHASE_OK));
  EXPECT_EQ(fromNotifyData(lastNotifyData), 450);
  EXPECT_EQ(consumed(), 1u);
}

TEST_F(Store, CreditsAPaymentMadeWhileSavedActionsWaitAtTheLoginThatFollows) {
  sendPrices();
  HttpClient::getSingleton()->loadState = HttpClient::LOAD_PENDING;
  ASSERT_TRUE(logic.InPurchase(2));
  storeReports(true);
  EXPECT_EQ(logic.myInfo.gem, kGems);
  EXPECT_EQ(consumed(), 0u);
  EXPECT_THAT(takeNotifications(), IsEmpty());
  EXPECT_EQ(logic.purchasingId, -1);

  HttpClient::getSingleton()->loadState = HttpClient::LOAD_DONE;
  reply(R"({"cid": "initok"})");
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_THAT(takeNotifications(), Contains(NOTIFY_PURCHASE_OK));
  EXPECT_EQ(consumed(), 1u);

  sendPrices();
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
}

TEST_F(Store, ConsumesAPaymentOnlyOnceItsReportIsOnDisk) {
  sendPrices();
  std::filesystem::remove(writable.path() / "normal.msg");
  writable.write("normal.msg/in-the-way", "");
  storeReports(true);
  EXPECT_EQ(consumed(), 0u);
  HttpClient::getSingleton()->loadState = HttpClient::LOAD_PENDING;
  storeReports(true);
  HttpClient::getSingleton()->loadState = HttpClient::LOAD_DONE;
  sendPrices();

  std::filesystem::remove_all(writable.path() / "normal.msg");
  storeReports(true);
  EXPECT_EQ(consumed(), 1u);
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_EQ(takeRequests().size(), 1u);
}

/// A store that answers a request for the unfinished payments some time later, with the ones that were unfinished when
/// it was asked, as a phone's store may.
class LateStore {
 public:
  explicit LateStore(support::FakePlatform& platform) : platform_(platform), seen_(platform.calls.size()) {}

  void paid(const std::string& productId) { unfinished_.insert(productId); }

  /// Takes in the requests for unfinished payments and the payments finished since the last call.
  void hear() {
    for (; seen_ < platform_.calls.size(); ++seen_) {
      const auto& call = platform_.calls[seen_];
      if (call.name == "consumePurchase") unfinished_.erase(std::get<std::string>(call.arguments.at(0)));
      if (call.name == "resumePurchase") late_.insert(late_.end(), unfinished_.begin(), unfinished_.end());
    }
  }

  /// Delivers the reports that it owes.
  void report() {
    hear();
    for (const std::string& productId : std::exchange(late_, {})) {
      InPurchase::sharedInPurchase()->productId = productId;
      InPurchase::sharedInPurchase()->completedPurchase(true);
    }
  }

 private:
  support::FakePlatform& platform_;
  std::size_t seen_;
  std::set<std::string> unfinished_;
  std::vector<std::string> late_;
};

TEST_F(Store, CreditsAPaymentOnceThoughTheStoreReportsItLateAfterItWasFinished) {
  LateStore store(platform);
  store.paid("gems_02_tire4_marrowfield2801");
  logic.resumePurchases();
  store.report();
  EXPECT_EQ(logic.myInfo.gem, kGems) << "held until the prices come";

  logic.resumePurchases();
  store.hear();
  sendPrices();
  EXPECT_EQ(consumed(), 1u);
  store.report();
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_EQ(consumed(), 1u);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("payotherctrl ctrl=1&gem=450&")));

  ASSERT_TRUE(logic.InPurchase(2));
  storeReports(true);
  EXPECT_EQ(logic.myInfo.gem, kGems + 900) << "the same pack, bought again";
}

TEST_F(Store, SellsThreeShields) {
  EXPECT_FALSE(logic.payProtectTime(3));
  EXPECT_TRUE(logic.payProtectTime(7));
  EXPECT_TRUE(logic.payProtectTime(2));
  EXPECT_TRUE(logic.payProtectTime(1));
  EXPECT_FALSE(logic.payProtectTime(1));
  EXPECT_EQ(logic.myInfo.gem, 0);
  EXPECT_EQ(logic.myInfo.protectLeft, 10 * 86400);
  EXPECT_THAT(takeRequests(),
              ElementsAre("otherctrl2 ctrl=7&day=7", "otherctrl2 ctrl=7&day=2", "otherctrl2 ctrl=7&day=1"));
}

using Rewards = Store;

TEST_F(Rewards, ThatAreGivenOnceLeaveTheirMark) {
  logic.requestGradeGem();
  EXPECT_EQ(takeBox(), MESSAGE_GET_GEM);
  EXPECT_TRUE(logic.hasMask1_GradeGem());
  EXPECT_FALSE(logic.hasMask1_FirstPayGem());
  logic.requestFirstPayGem();
  EXPECT_EQ(logic.myInfo.mask1, 5);
  logic.setGuide(5);
  logic.setGuide(5);
  EXPECT_THAT(takeRequests(), ElementsAre("otherctrl2 ctrl=10", "otherctrl2 ctrl=15", "otherctrl2 ctrl=16&zyval=5"));
}

TEST_F(Rewards, ForAnAdvertisementWaitForTheMainLoop) {
  reply(R"({"cid": "cfg", "cfg": {"chartboostClickGems": 3}})");
  EXPECT_EQ(logic.appOffersOn, 1);
  logic.adClickPending = true;
  logic.onResume();
  logic.requestAdsGem(9);
  EXPECT_EQ(logic.asyncViews.at(LogicInfo::kAsyncGemsEarned), 3);
  logic.onProcAsyncView();
  EXPECT_EQ(takeBox(), MESSAGE_GET_GEM);
  EXPECT_THAT(logic.asyncViews, IsEmpty());
}

TEST_F(Rewards, AnAchievementIsClaimedStarByStar) {
  reply(R"({"cid": "achievement", "goldstorage": 5, "alliancecastle": 2, "townhall": 9, "townhall_star": 1})");
  EXPECT_EQ(logic.achievementTypes.size(), 16u);
  EXPECT_EQ(logic.countAchievementNums(), 1) << "the clan castle's is not on the badge";
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_ACHIEVEMENT, NOTIFY_ACHIEVEMENT_CHG));
  logic.onAchievement_BuildingComplete(20603);
  EXPECT_THAT(takeNotifications(), IsEmpty()) << "no new record";

  for (int claim = 0; claim < 3; ++claim) logic.requireAchievementAward(ACHIEVEMENT_GOLD_STORAGE);
  logic.requireAchievementAward(ACHIEVEMENT_TOWN_HALL);
  logic.requireAchievementAward(17);
  EXPECT_EQ(takeRequests(), std::vector<std::string>(2, "achievementctrl ctrl=1&achievement=goldstorage"));
  EXPECT_EQ(logic.myInfo.exp, 30);
  EXPECT_FLOAT_EQ(logic.getAchievementPro(ACHIEVEMENT_GOLD_STORAGE), 5.0f / 6);
}

TEST_F(Rewards, ExperienceRaisesTheLevelUpToTheEndOfTheTable) {
  logic.addExp(310);
  EXPECT_EQ(logic.myInfo.level, 3);
  EXPECT_EQ(logic.myInfo.exp, 10);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_LEVEL_UP, NOTIFY_LEVEL_UP));
  logic.addExp(2'000'000'000);
  EXPECT_EQ(logic.myInfo.level, 5);
}

}  // namespace
}  // namespace kesh
