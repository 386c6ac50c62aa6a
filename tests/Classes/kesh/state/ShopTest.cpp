/*
 * Drives the game's shop, payments and rewards through a faked server, platform and disk, and
 * checks the balance, the requests sent and the purchases consumed. A payment report passes
 * through the shared InPurchase object: the game credits its gems and consumes it, or holds it
 * while prices or saved actions are missing. Since a store may repeat a report or send it late,
 * LateStore models what it still owes, and two parameterised suites replay fixed and random orders
 * of events against it. Throughout, one payment must end as one credit, and the purchase is
 * consumed once its credit is saved.
 */
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StateTest.h"
#include "Utils/platform/InPurchase.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/state/Arithmetic.h"

namespace kesh {
namespace {

class Store : public GameTest {
 protected:
  Store() { login(); }

  // Pack 1 brings 200 gems and pack 2 brings 450; the sums in the tests below rest on these two
  // amounts.
  void sendPrices() { reply(R"({"cid": "iapinfo", "gem1": 200, "gem2": 450, "pricef2": 3.5, "price2": "3,50"})"); }

  void storeReports(bool success) {
    // completedPurchase takes nothing but the outcome, so the pack must be named in the shared
    // object beforehand.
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
  // Pack 2 is listed twice. The first entry counts: 3500 gems over 7 days give the daily 500
  // expected below, where the second entry would give 1.
  reply(R"({"cid": "corinfo", "corflag": 0, "lasttime": 60, "corbuyid": [{"bid": 2, "totalgem": 3500, "totaldays": 7},
                                                                          {"bid": 2, "totalgem": 1, "totaldays": 1}]})");
  ASSERT_TRUE(logic.InPurchase(2));
  // While pack 2 is being paid for, no other purchase can start; the last line of the test shows
  // that the result frees the shop.
  EXPECT_FALSE(logic.InPurchase(1));

  storeReports(true);
  // The repeated report has no purchase under way behind it, so it must add no gems, request or
  // consumption.
  storeReports(true);
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_USER_INFO, NOTIFY_PURCHASE_OK));
  EXPECT_EQ(fromNotifyData(lastNotifyData), 450);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("payotherctrl ctrl=1&gem=450&")));
  EXPECT_EQ(consumed(), 1u);
  EXPECT_TRUE(logic.hasMask1_Pay());
  EXPECT_EQ(logic.iapGift.corClaim, 500);
  EXPECT_FALSE(logic.iapGift.iapDoneForGift(2, clockSecond())) << "the offer is over";
  EXPECT_TRUE(logic.InPurchase(1));
}

TEST_F(Store, TwoPaymentsOfOnePackInOneSecondAreTwoCreditsThatTheServerCanTellApart) {
  sendPrices();
  for (int payment = 0; payment < 2; ++payment) {
    ASSERT_TRUE(logic.InPurchase(2));
    storeReports(true);
  }
  const std::vector<std::string> credits = takeRequests();
  // The clock does not move between the two payments, yet the second credit carries a ct one
  // higher. With equal texts the two requests would look like one sent twice.
  ASSERT_THAT(credits, ElementsAre(StartsWith("payotherctrl ctrl=1&gem=450&ct=1800000000&"),
                                   StartsWith("payotherctrl ctrl=1&gem=450&ct=1800000001&")));
  EXPECT_EQ(logic.myInfo.gem, kGems + 900);
}

TEST_F(Store, APaymentAfterTheOffersTimeBringsItsGemsAndNoPackage) {
  sendPrices();
  reply(
      R"({"cid": "corinfo", "corflag": 0, "lasttime": 60, "corbuyid": [{"bid": 2, "totalgem": 3500, "totaldays": 7}]})");
  // The offer lasts 60 seconds, so at exactly 60 it is already over. The payment itself still
  // counts in full.
  passSeconds(60);
  ASSERT_TRUE(logic.InPurchase(2));
  storeReports(true);
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_NE(logic.iapGift.stateAt(clockSecond()), IapGiftInfo::kPayingOut);
}

TEST_F(Store, APackageOfNoDaysDoesNotStart) {
  // With totaldays left out there is no number of days to pay over, so the package is refused and
  // the offer stays open.
  reply(R"({"cid": "corinfo", "corflag": 0, "lasttime": 60, "corbuyid": [{"bid": 2, "totalgem": 3500}]})");
  EXPECT_FALSE(logic.iapGift.iapDoneForGift(2, clockSecond()));
  EXPECT_EQ(logic.iapGift.corFlag, IapGiftInfo::kOfferOpen);
}

TEST_F(Store, TellsThePlayerOfAFailedPaymentFromTheMainLoop) {
  sendPrices();
  logic.InPurchase(2);
  storeReports(false);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_PURCHASE_FAIL));
  // The notification goes out at once, but the message box waits until onProcAsyncView runs.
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
  // The second price list shows that a held payment is released once: the sum stays at 450 rather
  // than 900.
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
  // The payment is held, but the purchase is over for the shop. Otherwise the player could buy
  // nothing until the saved actions were loaded.
  EXPECT_EQ(logic.purchasingId, -1);

  HttpClient::getSingleton()->loadState = HttpClient::LOAD_DONE;
  reply(R"({"cid": "initok"})");
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_THAT(takeNotifications(), Contains(NOTIFY_PURCHASE_OK));
  EXPECT_EQ(consumed(), 1u);

  // Prices also release held payments, so they are sent once more to show that the login left none
  // behind.
  sendPrices();
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
}

TEST_F(Store, ConsumesAPaymentOnlyOnceItsReportIsOnDisk) {
  sendPrices();
  // A directory takes the place of the file normal.msg, which makes saving fail. The file has to
  // go first, because a directory cannot be made under a name in use.
  std::filesystem::remove(writable.path() / "normal.msg");
  writable.write("normal.msg/in-the-way", "");
  storeReports(true);
  EXPECT_EQ(consumed(), 0u);
  HttpClient::getSingleton()->loadState = HttpClient::LOAD_PENDING;
  storeReports(true);
  HttpClient::getSingleton()->loadState = HttpClient::LOAD_DONE;
  sendPrices();

  // The directory is not empty, so remove would fail here and remove_all is needed.
  std::filesystem::remove_all(writable.path() / "normal.msg");
  // Consuming is tried again when the store repeats its report. Three reports of this one payment
  // end in one credit, one request and one consumption.
  storeReports(true);
  EXPECT_EQ(consumed(), 1u);
  EXPECT_EQ(logic.myInfo.gem, kGems + 450);
  EXPECT_EQ(takeRequests().size(), 1u);
}

/// A store that answers a request for the unfinished payments some time later, with the ones that were unfinished when
/// it was asked, as a phone's store may; it answers before it is asked again. One pack may have several.
class LateStore {
 public:
  // Calls already in the platform's log are skipped, so requests made before this store existed
  // get no answer.
  explicit LateStore(support::FakePlatform& platform) : platform_(platform), seen_(platform.calls.size()) {}

  void paid(const std::string& productId) {
    // Requests made before this payment are taken in first. In the other order, an earlier request
    // would be answered with a payment that did not exist when it was made.
    hear();
    unfinished_.insert(productId);
  }

  /// Takes in the requests for unfinished payments and the payments finished since the last call.
  void hear() {
    // The log is read in order, so each request sees the payments as they stood at that point. If
    // a payment is listed and then consumed, unfinished_ drops it but late_ keeps its report.
    for (; seen_ < platform_.calls.size(); ++seen_) {
      const auto& call = platform_.calls[seen_];
      if (call.name == "consumePurchase") {
        const auto finished = unfinished_.find(std::get<std::string>(call.arguments.at(0)));
        // Erasing by iterator removes one payment; erasing by product id would drop every payment
        // of that pack. A consumption that matches nothing is passed over.
        if (finished != unfinished_.end()) unfinished_.erase(finished);
      }
      if (call.name == "resumePurchase") late_.insert(late_.end(), unfinished_.begin(), unfinished_.end());
    }
  }

  /// Delivers the reports that it owes, or the first few of them.
  void report(std::size_t most = SIZE_MAX) {
    // The log is read once, before the deliveries. Requests that the deliveries themselves cause
    // are taken in by the next call.
    hear();
    for (; most > 0 && !late_.empty(); --most) {
      InPurchase::sharedInPurchase()->productId = late_.front();
      late_.erase(late_.begin());
      InPurchase::sharedInPurchase()->completedPurchase(true);
    }
  }

  std::size_t unfinished() {
    hear();
    return unfinished_.size();
  }

 private:
  support::FakePlatform& platform_;
  std::size_t seen_;
  std::multiset<std::string> unfinished_;
  std::vector<std::string> late_;
};

TEST_F(Store, CreditsAPaymentOnceThoughTheStoreReportsItLateAfterItWasFinished) {
  LateStore store(platform);
  store.paid("gems_02_tire4_marrowfield2801");
  logic.resumePurchases();
  store.report();
  EXPECT_EQ(logic.myInfo.gem, kGems) << "held until the prices come";

  // The held payment is still unfinished, so this request lists it a second time. The prices then
  // credit and consume it, and the report that follows is out of date and must bring nothing.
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

// Payments needs this name for its function pointer, and LateStoreShop in turn needs Payments as
// its parameter type.
class LateStoreShop;

/// A way to pay for pack 2 at the store, and the gems that it must come to once the store has answered.
struct Payments {
  const char* name;
  void (*pay)(LateStoreShop&);
  int gems;

  // GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes
  // of the struct.
  friend void PrintTo(const Payments& payments, std::ostream* out) { *out << payments.name; }
};

class LateStoreShop : public Store, public ::testing::WithParamInterface<Payments> {
 public:
  static constexpr char kPack[] = "gems_02_tire4_marrowfield2801";

  /// The player buys pack 2 and the store takes the money.
  void buy() {
    // A failed ASSERT leaves this helper but not the test that called it; the test would then fail
    // on its totals.
    ASSERT_TRUE(logic.InPurchase(2));
    // The store must know of the payment before the result makes the game consume it. The other
    // way round, the consumption would match nothing and the payment would stay unfinished.
    store.paid(kPack);
    storeReports(true);
  }

  /// A payment made at the store outside the game, and the game asks the store for what is unfinished.
  void payAtTheStoreAndAsk() {
    // The payment comes before the request, so the answer to that request includes it.
    store.paid(kPack);
    logic.resumePurchases();
  }

  void waitForSavedActions(bool wait) {
    HttpClient::getSingleton()->loadState = wait ? HttpClient::LOAD_PENDING : HttpClient::LOAD_DONE;
  }

  void blockSaving(bool block) {
    // Clears the name in both directions: it removes the saved file before blocking and the
    // directory when unblocking.
    std::filesystem::remove_all(writable.path() / "normal.msg");
    if (block) writable.write("normal.msg/in-the-way", "");
  }

  using Store::logic;
  using Store::sendPrices;
  using Store::storeReports;
  LateStore store{platform};
};

TEST_P(LateStoreShop, CreditsEachPaymentOnce) {
  sendPrices();
  GetParam().pay(*this);
  // Whatever the case left owed arrives now. A payment credited twice shows in the gems, and one
  // never consumed shows in unfinished().
  store.report();
  EXPECT_EQ(logic.myInfo.gem, kGems + GetParam().gems);
  EXPECT_EQ(store.unfinished(), 0u);
}

/// Where a payment of a pack cannot be told from a report still owed for a finished one, the payment waits for the next
/// login, and the shop does not wait for it.
TEST_F(LateStoreShop, AMistakenReportLeavesTheShopFreeAndIsCreditedAtTheNextLogin) {
  sendPrices();
  ASSERT_TRUE(logic.InPurchase(2));
  logic.resumePurchases();
  store.report();  // Asked before the payment was taken, the store lists nothing.
  store.paid(kPack);
  storeReports(true);
  ASSERT_EQ(logic.myInfo.gem, kGems + 450);

  // The request made during the first purchase could still be answered with a report of that
  // payment, so this success may be either one. The shop is freed without deciding, and the new
  // payment waits.
  ASSERT_TRUE(logic.InPurchase(2));
  store.paid(kPack);
  storeReports(true);
  EXPECT_EQ(logic.purchasingId, -1);
  EXPECT_TRUE(logic.InPurchase(1)) << "another pack can be bought at once";
  // Ends the attempt at pack 1 without a payment, so the total below counts pack 2 alone.
  storeReports(false);

  logic.resumePurchases();
  store.report();
  EXPECT_EQ(logic.myInfo.gem, kGems + 900) << "the second payment, at the next login";
  EXPECT_EQ(store.unfinished(), 0u);
}

// Each case leaves its last reports to the test's own store.report(). A total of 450 means that
// all reports speak of one payment, and 900 that there were two. The lambdas capture nothing,
// which lets them become plain function pointers.
const Payments kLateAnswers[] = {
    {"PaidAgainAfterAFinishedOne",
     [](LateStoreShop& shop) {
       // The second payment is of the same pack as the finished one, so the product id alone must
       // not mark its report as a repeat.
       shop.buy();
       shop.payAtTheStoreAndAsk();
     },
     900},
    {"TwoUnfinishedInOneAnswer",
     [](LateStoreShop& shop) {
       // One answer holds the same product id twice, and both entries are real payments.
       shop.store.paid(shop.kPack);
       shop.payAtTheStoreAndAsk();
     },
     900},
    {"PendingThenCompleted",
     [](LateStoreShop& shop) {
       shop.buy();
       ASSERT_TRUE(shop.logic.InPurchase(2));
       // The refused attempt is paid after all, with no purchase under way, so it reaches the game
       // through the list of unfinished payments.
       shop.storeReports(false);
       shop.payAtTheStoreAndAsk();
     },
     900},
    {"ListedWhileUnderWayAfterItsResult",
     [](LateStoreShop& shop) {
       ASSERT_TRUE(shop.logic.InPurchase(2));
       // The answer is drawn up while the payment is unfinished but arrives after the result has
       // credited it, so it must add nothing.
       shop.payAtTheStoreAndAsk();
       shop.storeReports(true);
     },
     450},
    {"ListedWhileUnderWayBeforeItsResult",
     [](LateStoreShop& shop) {
       ASSERT_TRUE(shop.logic.InPurchase(2));
       shop.payAtTheStoreAndAsk();
       // Here the listed report comes first and the result repeats it, the reverse of the case
       // above.
       shop.store.report();
       shop.storeReports(true);
     },
     450},
    {"FailedWhileTheStoreWasAsked",
     [](LateStoreShop& shop) {
       ASSERT_TRUE(shop.logic.InPurchase(2));
       // Nothing is paid yet, so the answer is empty. The question asked during the failed attempt
       // must not cost either of the two later payments its credit.
       shop.logic.resumePurchases();
       shop.store.report();
       shop.storeReports(false);
       shop.buy();
       shop.payAtTheStoreAndAsk();
     },
     900},
    {"FinishedOneListedBesideANewOne",
     [](LateStoreShop& shop) {
       shop.waitForSavedActions(true);
       shop.payAtTheStoreAndAsk();
       shop.store.report();
       // The answer lists the held payment and the new one. The prices credit the held one, and
       // then both reports arrive: three reports in all for two payments.
       shop.payAtTheStoreAndAsk();
       shop.waitForSavedActions(false);
       shop.sendPrices();
     },
     900},
    {"HeldOneListedBeforeItIsCredited",
     [](LateStoreShop& shop) {
       shop.waitForSavedActions(true);
       shop.payAtTheStoreAndAsk();
       shop.store.report();
       shop.payAtTheStoreAndAsk();
       // One of the two listed reports arrives while the first payment is still held, the other
       // after the prices have come.
       shop.store.report(1);
       shop.waitForSavedActions(false);
       shop.sendPrices();
     },
     900},
    {"CreditedButNotConsumedWhenListed",
     [](LateStoreShop& shop) {
       shop.buy();
       shop.waitForSavedActions(true);
       shop.payAtTheStoreAndAsk();
       shop.store.report();
       shop.logic.resumePurchases();
       // With saving blocked, the prices can credit the held payment but not consume it. The late
       // report must then finish it without adding another 450.
       shop.blockSaving(true);
       shop.waitForSavedActions(false);
       shop.sendPrices();
       shop.blockSaving(false);
     },
     900},
    {"HeldOneListedAgain",
     [](LateStoreShop& shop) {
       shop.buy();
       shop.waitForSavedActions(true);
       shop.payAtTheStoreAndAsk();
       shop.store.report();
       // The held payment is listed again and no prices follow, so the last report meets a payment
       // that is still held. The two must count as one.
       shop.logic.resumePurchases();
       shop.waitForSavedActions(false);
     },
     900},
};

// The case names become parts of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(LateAnswers, LateStoreShop, ::testing::ValuesIn(kLateAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

class AnyRunOfPayments : public Store, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr const char* kPacks[] = {"gems_01_tire2_marrowfield2801", "gems_02_tire4_marrowfield2801"};
  // Must agree with the amounts in sendPrices, or the paid and credited totals could not match.
  static constexpr int kPackGems[] = {200, 450};

  void pay(int pack) {
    store.paid(kPacks[pack]);
    paid += kPackGems[pack];
  }

  /// The store's result for the payment started by the game.
  static void result(int pack, bool success) {
    InPurchase::sharedInPurchase()->productId = kPacks[pack];
    InPurchase::sharedInPurchase()->completedPurchase(success);
  }

  /// The store sends all that it owes, the result of a payment included, before it is asked again.
  void catchUp() {
    // std::exchange clears the debt before the report goes out, so the same result cannot be sent
    // twice.
    if (resultOwed >= 0) result(std::exchange(resultOwed, -1), true);
    store.report();
  }

  void login() {
    // A login asks the store for unfinished payments, and LateStore's rule is that it answers
    // before it is asked again.
    catchUp();
    reply(R"({"cid": "initok"})");
  }

  // No step of the run spends gems or earns them in another way, so the rise in the balance is
  // what the payments brought.
  int credited() const { return logic.myInfo.gem - kGems; }

  LateStore store{platform};
  int paid = 0;
  int resultOwed = -1;  ///< A payment that the store took, whose result it has not yet sent.
};

/// Over any run of purchases, payments made elsewhere, late answers and logins, no more is credited than was paid, and
/// everything paid is credited once the store has been asked a few times more.
TEST_P(AnyRunOfPayments, CreditsWhatWasPaid) {
  // The parameter stays below 1000, so different random seeds never share a run: seed 7 with
  // parameter 12 gives 7012.
  const unsigned seed = ::testing::UnitTest::GetInstance()->random_seed() * 1000u + GetParam();
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  // The output of mt19937 is fixed by the standard and that of the library's distributions is not,
  // so a plain remainder lets a seed repeat the same run on any platform.
  const auto anyPack = [&] { return static_cast<int>(random() % 2); };
  int underWay = -1;         // The payment that the game started and that the store has not decided yet.
  std::vector<int> pending;  // Refused for now, but taken by the store later.
  std::string ops;
  for (int step = 0; step < 40; ++step) {
    const int op = random() % 11;
    // Notes the step with the totals before it, credited first: a payment made elsewhere and then
    // a report read "6(0/0) 7(0/450) ".
    ops += std::to_string(op) + "(" + std::to_string(credited()) + "/" + std::to_string(paid) + ") ";
    switch (op) {
      case 0:
        // Packs count from 0 here and from 1 in the shop. A refused purchase leaves underWay as it
        // was.
        if (const int pack = anyPack(); logic.InPurchase(pack + 1)) underWay = pack;
        break;
      case 1:
        if (underWay < 0) break;
        pay(underWay);
        result(std::exchange(underWay, -1), true);
        break;
      case 2:
        // There is room for one owed result, so this step is skipped while another is waiting.
        if (underWay < 0 || resultOwed >= 0) break;
        pay(underWay);
        resultOwed = std::exchange(underWay, -1);
        break;
      case 3:
        if (resultOwed >= 0) result(std::exchange(resultOwed, -1), true);
        break;
      case 4:
        if (underWay < 0) break;
        // About half of the refused payments are kept, to be taken later by step 5 with no
        // purchase under way.
        if (random() % 2) pending.push_back(underWay);
        result(std::exchange(underWay, -1), false);
        break;
      case 5:
        if (pending.empty()) break;
        pay(pending.back());
        pending.pop_back();
        break;
      case 6:
        pay(anyPack());
        break;
      case 7:
        store.report();
        break;
      case 8:
        catchUp();
        logic.resumePurchases();
        break;
      case 9:
        login();
        break;
      case 10:
        sendPrices();
        break;
    }
    // In mid-run the credit may lag behind, as payments can be held, but it may never run ahead.
    // Stopping at the first excess keeps the trace short.
    ASSERT_LE(credited(), paid) << "at step " << step << ": " << ops;
  }

  // A purchase left open ends as refused. Its pack was not added to paid, and neither were those
  // still in pending.
  if (underWay >= 0) result(underWay, false);
  // The run may never have sent prices, and without them payments would stay held.
  sendPrices();
  for (int round = 0; round < 3; ++round) login();
  store.report();
  EXPECT_EQ(credited(), paid) << ops;
  EXPECT_EQ(store.unfinished(), 0u);
}

// The end of the range is left out: forty runs, with parameters 0 to 39.
INSTANTIATE_TEST_SUITE_P(Seeds, AnyRunOfPayments, ::testing::Range(0, 40));

TEST_F(Store, SellsThreeShields) {
  EXPECT_FALSE(logic.payProtectTime(3));
  EXPECT_TRUE(logic.payProtectTime(7));
  EXPECT_TRUE(logic.payProtectTime(2));
  EXPECT_TRUE(logic.payProtectTime(1));
  // The clock stands still, so the shields add up to 7 + 2 + 1 = 10 days. The two refused calls
  // leave no request behind.
  EXPECT_FALSE(logic.payProtectTime(1));
  EXPECT_EQ(logic.myInfo.gem, 0);
  EXPECT_EQ(logic.myInfo.protectLeft, 10 * 86400);
  EXPECT_THAT(takeRequests(),
              ElementsAre("otherctrl2 ctrl=7&day=7&curtime=1800000000", "otherctrl2 ctrl=7&day=2&curtime=1800000000",
                          "otherctrl2 ctrl=7&day=1&curtime=1800000000"));
}

using Rewards = Store;

TEST_F(Rewards, ThatAreGivenOnceLeaveTheirMark) {
  logic.requestGradeGem();
  EXPECT_EQ(takeBox(), MESSAGE_GET_GEM);
  EXPECT_TRUE(logic.hasMask1_GradeGem());
  EXPECT_FALSE(logic.hasMask1_FirstPayGem());
  logic.requestFirstPayGem();
  // The two rewards leave two bits, 1 and 4, which make 5.
  EXPECT_EQ(logic.myInfo.mask1, 5);
  logic.setGuide(5);
  // Setting the guide to the value that it already has sends nothing.
  logic.setGuide(5);
  EXPECT_THAT(takeRequests(), ElementsAre("otherctrl2 ctrl=10", "otherctrl2 ctrl=15", "otherctrl2 ctrl=16&zyval=5"));
}

TEST_F(Rewards, ForAnAdvertisementWaitForTheMainLoop) {
  reply(R"({"cid": "cfg", "cfg": {"chartboostClickGems": 3}})");
  EXPECT_EQ(logic.appOffersOn, 1);
  logic.adClickPending = true;
  logic.onResume();
  logic.requestAdsGem(9);
  // What waits is the configured 3, although 9 was asked for. The entry is gone once the main loop
  // has shown it.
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

  // With a gold storage of 5, two claims go through. The third star needs 6, which is also why the
  // progress below is 5/6. The claims for the town hall and for type 17 send nothing either.
  for (int claim = 0; claim < 3; ++claim) logic.requireAchievementAward(ACHIEVEMENT_GOLD_STORAGE);
  logic.requireAchievementAward(ACHIEVEMENT_TOWN_HALL);
  logic.requireAchievementAward(17);
  // The second claim is the same request as the first: the army goes up between them, to keep them apart.
  EXPECT_THAT(takeRequests(),
              ElementsAre("achievementctrl ctrl=1&achievement=goldstorage", StartsWith("buildingctrl2 ctrl=11&"),
                          StartsWith("buildingctrl2 ctrl=10&"), "achievementctrl ctrl=1&achievement=goldstorage"));
  EXPECT_EQ(logic.myInfo.exp, 30);
  EXPECT_FLOAT_EQ(logic.getAchievementPro(ACHIEVEMENT_GOLD_STORAGE), 5.0f / 6);
}

TEST_F(Rewards, ExperienceRaisesTheLevelUpToTheEndOfTheTable) {
  logic.addExp(310);
  EXPECT_EQ(logic.myInfo.level, 3);
  EXPECT_EQ(logic.myInfo.exp, 10);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_LEVEL_UP, NOTIFY_LEVEL_UP));
  // The two levels gained so far took 300 of the 310, leaving 10. Adding two billion still fits a
  // 32-bit int, and the level stops at 5.
  logic.addExp(2'000'000'000);
  EXPECT_EQ(logic.myInfo.level, 5);
}

}  // namespace
}  // namespace kesh
