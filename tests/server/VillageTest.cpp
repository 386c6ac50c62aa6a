#include <functional>
#include <random>
#include <set>

#include "ServiceTest.h"
#include "server/world/Population.h"
#include "server/world/Village.h"

namespace server {
namespace {

class Newcomer : public ServiceTest {
 protected:
  Newcomer() : ServiceTest(Preset::New) {}

  void buildForGems(int id, const std::string& cell) {
    act(me, "buildingctrl3", text("ctrl=1&bid=", id, "&", cell));
    const Seconds time = tables.buildings(id).buildTime;
    if (time > 0) act(me, "buildingctrl3", text("ctrl=8&", cell, "&lasttime=", time));
  }

  void queueSquires(int count) {
    act(me, "buildingctrl2",
        text("ctrl=10&barrackid=0&lasttime=", each, "&nums=1&curtime=", now, "&pid0=10101&num0=", count));
  }

  Device me = registered("me");
  const Seconds each = tables.troops(10101).trainingTime;
};

TEST_F(Newcomer, CanPayForTheWholeTutorial) {
  constexpr int kTutorialTroopsCost = 20 * 15;
  EXPECT_EQ((*me.login)["userinfo"]["uname"], text("uid%5F", me.uid));
  EXPECT_EQ(fact(me, "builders"), 1);
  buildForGems(10101, "x=36&y=46");
  buildForGems(20201, "x=36&y=38");
  buildForGems(20301, "x=44&y=36");
  buildForGems(20601, "x=44&y=54");
  buildForGems(30201, "x=36&y=54");
  act(me, "buildingctrl2", text("ctrl=12&m0=1&m1=0&m2=", kTutorialTroopsCost));
  act(me, "buildingctrl2", "ctrl=15&m0=0&m1=1000&m2=1000");
  act(me, "buildingctrl3", "ctrl=7&bid=20101&" + me.cellOf(kTownHall));
  act(me, "buildingctrl3", text("ctrl=8&lasttime=60&", me.cellOf(kTownHall)));
  EXPECT_EQ(fact(me, "town-hall"), 2);
  EXPECT_EQ(fact(me, "builders"), 2);
}

TEST_F(Newcomer, LeavesTheTutorialsRaidersTheirLandingFree) {
  // They land on (6, 41) to (6, 43); the obstacles lie elsewhere for every player.
  for (int i = 0; i < 8; ++i) {
    const Device newcomer = i == 0 ? me : registered(text("newcomer", i));
    for (const Json::Value& building : newcomer.login->all("building")) {
      const int x = building["x"].asInt();
      const int y = building["y"].asInt();
      const int side = 2 * static_cast<int>(tables.buildings(building["bid"].asInt()).tiles);
      const bool covers = x - side < 6 && 6 <= x && y - side < 43 && 41 <= y;
      EXPECT_FALSE(covers) << newcomer.uid << ": " << building["bid"] << " at " << x << ", " << y;
    }
  }
}

TEST_F(Newcomer, HoldsItsBuildersUntilTheirTimeIsUp) {
  buildForGems(20201, "x=36&y=38");
  act(me, "buildingctrl3", "ctrl=1&bid=10101&x=36&y=46");
  act(me, "buildingctrl3", "ctrl=1&bid=20301&x=44&y=36");
  EXPECT_EQ(ask(me, "buildingctrl3", "ctrl=1&bid=20501&x=44&y=54").refusal(), Refusal::OutOfStep);

  now += 30;
  logIn(me);
  EXPECT_EQ(me.building(kElixirPump)["lasttime"], static_cast<int>(tables.buildings(20301).buildTime - 30));
  now += tables.buildings(20301).buildTime - 30 + 100;
  logIn(me);
  EXPECT_EQ(me.building(kElixirPump)["state"], 2);
  EXPECT_EQ(me.building(kElixirPump)["currestime"], 100) << "production starts when the works end";
  EXPECT_EQ(ask(me, "buildingctrl3", "ctrl=3&x=44&y=36&lasttime=0").refusal(), Refusal::Repeated);
}

// The game takes the gems at the tap. A finish that it could not send, and sends again after the login that saw the
// works end by the server's clock, still costs what the game took, once. One that the server has had, or that names
// works which the server never had, costs nothing more.
TEST_F(Newcomer, ChargesAFinishForGemsOnceWhenItArrivesAfterTheWorksEnded) {
  const std::string finish = "ctrl=8&x=44&y=36&lasttime=500";
  struct Way {
    const char* how;
    std::function<void()> arrive;
    int64_t paid;
  };
  const Way ways[] = {
      {"sent only after the login that ended the works", [&] { now += 600, connect(me); }, 2},
      {"had by the server, its answer lost, a keep-alive, then a login",
       [&] { act(me, "buildingctrl3", finish), act(me, "keeplive", "ctrl=1"), now += 600, connect(me); }, 2},
      {"paid after a login that went on to the mail and a keep-alive, then sent again after the next",
       [&] {
         now += 600, connect(me), act(me, "buildingctrl3", finish);
         act(me, "mailctrl", "ctrl=3"), act(me, "keeplive", "ctrl=1"), connect(me);
       },
       2},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    me = registered(text("finisher-", &way - ways));
    act(me, "buildingctrl3", "ctrl=1&bid=20301&x=44&y=36");
    const int64_t gems = fact(me, "gems");
    // Tapped with 500 seconds left, 2 gems' worth, while the network was down.
    now += tables.buildings(20301).buildTime - 500;
    way.arrive();
    ASSERT_EQ(me.building(kElixirPump)["state"], 2);
    const auto refusal = ask(me, "buildingctrl3", finish).refusal();
    EXPECT_EQ(gems - fact(me, "gems"), way.paid);
    EXPECT_EQ(refusal.has_value(), &way != ways) << "the first way alone pays here";
    EXPECT_EQ(ask(me, "buildingctrl3", finish).refusal(), Refusal::Repeated) << "its answer was lost";
    EXPECT_EQ(gems - fact(me, "gems"), way.paid);
  }
  // Works that the server never had: an empty cell, and a town hall that nobody upgraded.
  const int64_t gems = fact(me, "gems");
  connect(me);
  EXPECT_EQ(ask(me, "buildingctrl3", "ctrl=8&x=10&y=10&lasttime=480").refusal(), Refusal::Repeated);
  EXPECT_EQ(ask(me, "buildingctrl3", "ctrl=8&lasttime=480&" + me.cellOf(kTownHall)).refusal(), Refusal::Repeated);
  EXPECT_EQ(fact(me, "gems"), gems);
}

// The game fills its storages at the tap of a purchase for gems, up to the room that they had then. Sent late, after a
// login that saw a storage's works end by the server's clock, the purchase still fills only that room.
TEST_F(Newcomer, FillsAPurchaseForGemsUpToTheRoomAtItsTap) {
  struct Case {
    const char* how;
    bool vat;                       ///< The works build an Elixir Vat, or else they upgrade the town hall.
    std::optional<Seconds> tapped;  ///< By the game's clock, from the start of the works.
    bool lateAfterALogin;
    int64_t elixir;
  };
  // 750 elixir and 8 gems' worth, 3,200. The town hall holds 1,500, 2,500 at its second level, and a Vat 2,500.
  const Case cases[] = {
      {"tapped while the Vat was built, sent after the login that ended it", true, 10, true, 1500},
      {"tapped after the Vat's end by the game's clock, sent after that login", true, 70, true, 3950},
      {"tapped while the Vat was built, sent at once", true, 10, false, 1500},
      {"with no moment, as saved before the game told it", true, std::nullopt, true, 3950},
      {"tapped during the town hall's upgrade, sent after the login that ended it", false, 10, true, 1500},
      {"tapped after the town hall's upgrade, sent after that login", false, 70, true, 2500},
  };
  for (const Case& tap : cases) {
    SCOPED_TRACE(tap.how);
    me = registered(text("buyer-", &tap - cases));
    ASSERT_EQ(fact(me, "elixir"), 750);
    const Seconds start = now;
    if (tap.vat) {
      act(me, "buildingctrl3", text("ctrl=1&bid=20401&x=44&y=36&curtime=", start));
    } else {
      act(me, "buildingctrl3", text("ctrl=7&bid=20101&curtime=", start, "&", me.cellOf(kTownHall)));
    }
    const int64_t gems = fact(me, "gems");
    if (tap.lateAfterALogin) {
      now += kHour;
      connect(me);
    }
    const std::string moment = tap.tapped ? text("&curtime=", start + *tap.tapped) : "";
    act(me, "buildingctrl2", text("ctrl=14&gem=8", moment));
    EXPECT_EQ(gems - fact(me, "gems"), 8);
    EXPECT_EQ(fact(me, "elixir"), tap.elixir);
  }
}

// Elixir handed back for troops taken out of a queue, and loot, fill what the storages had room for at the tap too.
TEST_F(Newcomer, CreditsWhatComesBackUpToTheRoomAtItsTap) {
  for (const auto& [tapped, elixir] : {std::pair(10, 1500), {70, 3950}}) {
    SCOPED_TRACE(text("tapped ", tapped, " s into the Vat's construction, sent after the login that ended it"));
    me = registered(text("refunded-", tapped));
    const Seconds start = now;
    act(me, "buildingctrl3", text("ctrl=1&bid=20401&x=44&y=36&curtime=", start));
    now += kHour;
    connect(me);
    act(me, "buildingctrl2", text("ctrl=15&m0=0&m1=0&m2=3200&curtime=", start + tapped));
    EXPECT_EQ(fact(me, "elixir"), elixir);
  }
}

// Over drawn taps, delays and moves, a purchase for gems pays once and fills what the room at its tap
// allowed: a Vat counts only once it has ended by the game's clock, whatever the server's clock did meanwhile.
TEST_F(Newcomer, APurchaseForGemsFillsTheRoomOfItsTapWhateverDelaysIt) {
  constexpr std::pair<int, int64_t> kOffers[] = {{1, 200}, {2, 503}, {8, 3200}, {27, 16200}};
  std::mt19937 draw(20261230);
  const auto between = [&](Seconds low, Seconds high) {
    return std::uniform_int_distribution<Seconds>(low, high)(draw);
  };
  const Seconds vatTime = tables.buildings(20401).buildTime;
  for (int round = 0; round < 80; ++round) {
    me = registered(text("late-buyer-", round));
    const Seconds start = now;
    act(me, "buildingctrl3", text("ctrl=1&bid=20401&x=44&y=36&curtime=", start));
    const int64_t gems = fact(me, "gems");

    const auto [price, amount] = kOffers[between(0, 3)];
    const Seconds tap = start + between(1, 2 * vatTime);
    const bool endedAtTap = tap >= start + vatTime;
    const bool moved = between(0, 1) == 1;
    const bool late = between(0, 1) == 1;
    SCOPED_TRACE(text("round ", round, ": ", price, " gems ", tap - start, " s in, ", moved ? "moved, " : "",
                      late ? "sent after a login" : "sent at once"));

    std::vector<std::pair<std::string, std::string>> queued;
    if (endedAtTap) queued.emplace_back("buildingctrl3", "ctrl=3&x=44&y=36&lasttime=0");
    const std::string cell = moved ? "x=44&y=54" : "x=44&y=36";
    if (moved) queued.emplace_back("buildingctrl2", "ctrl=2&bx=44&by=36&ex=44&ey=54");
    const std::string buy = text("ctrl=14&gem=", price, "&curtime=", tap);
    queued.emplace_back("buildingctrl2", buy);

    now = tap;
    if (late) {
      now += between(2 * kMinute, 4 * kHour);
      connect(me);
    }
    // A finish that the login has made already is refused as done; the rest is taken.
    for (const auto& [endpoint, form] : queued) ask(me, endpoint, form);

    EXPECT_EQ(gems - fact(me, "gems"), price);
    EXPECT_EQ(fact(me, "elixir"), std::min<int64_t>(750 + amount, endedAtTap ? 1500 + 2500 : 1500));
    now = std::max(now, start + vatTime);
    logIn(me);
    EXPECT_EQ(me.building(kElixirStorage)["state"], Building::Standing);
    EXPECT_EQ(text("x=", me.building(kElixirStorage)["x"], "&y=", me.building(kElixirStorage)["y"]), cell);
  }
}

// The wheel's prize is credited by the game as it stops, up to the room that the storages had then. A spin sent late,
// after a login that saw a storage's works end by the server's clock, fills only that room too.
TEST_F(Newcomer, CreditsASpinOfTheWheelUpToTheRoomAtItsTap) {
  const auto elixirSlot = std::ranges::find_if(tables.wheel, [](const Prize& prize) {
    return prize.currency == kElixir && !prize.shareOfPool && prize.value > 750;
  });
  ASSERT_NE(elixirSlot, tables.wheel.end()) << "the sample wheel has an elixir prize larger than the room left";
  const auto prize = static_cast<int64_t>(elixirSlot->value);
  struct Case {
    const char* how;
    std::optional<Seconds> tapped;  ///< By the game's clock, from the start of the Vat's works.
    int64_t room;
  };
  // The town hall holds 1,500, and the Vat adds 2,500 once built.
  const Case cases[] = {
      {"stopped while the Vat was built, sent after the login that ended it", 10, 1500},
      {"stopped after the Vat's end by the game's clock, sent after that login", 70, 4000},
      {"with no moment, as saved before the game told it", std::nullopt, 4000},
  };
  for (const Case& tap : cases) {
    SCOPED_TRACE(tap.how);
    me = registered(text("spinner-", &tap - cases));
    // Draw until the wheel announces the elixir prize; every spin before it is sent at once.
    while (act(me, "spinctrl", "ctrl=1")["spinaward"]["index"].asInt() - 1 != elixirSlot - tables.wheel.begin()) {
      act(me, "spinctrl", "ctrl=2");
    }
    // At least the 750 of a new village, and at most the town hall's 1,500, which the prize alone overfills.
    const int64_t elixir = fact(me, "elixir");
    const Seconds start = now;
    act(me, "buildingctrl3", text("ctrl=1&bid=20401&x=44&y=36&curtime=", start));
    const int64_t gems = fact(me, "gems");
    now += kHour;
    connect(me);
    const std::string moment = tap.tapped ? text("&curtime=", start + *tap.tapped) : "";
    act(me, "spinctrl", "ctrl=2" + moment);
    EXPECT_EQ(gems - fact(me, "gems"), 20);
    EXPECT_EQ(fact(me, "elixir"), std::min(elixir + prize, tap.room));
  }
}

// The welcome mail's reward and the day's sign-in prize are credited by the game at the tap too.
TEST_F(Newcomer, CreditsARewardCollectedLateUpToTheRoomAtItsTap) {
  struct Case {
    const char* how;
    const char* endpoint;
    const char* parameters;
    const char* storage;  ///< Whose works, ended by the server's clock after the tap, raise the room.
    int64_t gems;
  };
  ASSERT_EQ(tables.signIn[0].currency, kGold) << "the first day's prize overfills the gold";
  const Case cases[] = {
      {"the welcome mail", "mailctrl", "ctrl=2&mailid=1", "bid=20401&x=44&y=36", 50},
      {"the first day's sign-in", "signinctrl", "ctrl=1", "bid=20601&x=44&y=54", 0},
  };
  for (const Case& tap : cases) {
    SCOPED_TRACE(tap.how);
    me = registered(text("collector-", &tap - cases));
    const Seconds start = now;
    act(me, "buildingctrl3", text("ctrl=1&", tap.storage, "&curtime=", start));
    // Full at the town hall's 1,500 of each.
    act(me, "buildingctrl2", "ctrl=13&gem=8");
    act(me, "buildingctrl2", "ctrl=14&gem=8");
    const int64_t gems = fact(me, "gems");
    ASSERT_EQ(fact(me, "gold"), 1500);
    ASSERT_EQ(fact(me, "elixir"), 1500);
    now += kHour;
    connect(me);
    act(me, tap.endpoint, text(tap.parameters, "&curtime=", start + 10));
    EXPECT_EQ(fact(me, "gems"), gems + tap.gems);
    EXPECT_EQ(fact(me, "gold"), 1500) << "the storages had no more room at the tap";
    EXPECT_EQ(fact(me, "elixir"), 1500) << "the storages had no more room at the tap";
  }
}

// The game counts on while a collector stands full, and the server stops at full at each login. A harvest that the
// game made before a new start, and sends again after its login, is the full collector's and leaves it empty there as
// here.
TEST_F(Newcomer, TakesAFullCollectorsHarvestThatArrivesAfterALogin) {
  buildForGems(20301, "x=44&y=36");
  const Seconds full = (tables.buildings(20301).productCapacity * kHour + tables.buildings(20301).perHour - 1) /
                       tables.buildings(20301).perHour;
  // Room in the storage for more than the collector holds.
  act(me, "buildingctrl2", "ctrl=12&m0=0&m1=0&m2=300");
  ASSERT_EQ(fact(me, "elixir"), 450);
  now += full + 500;
  logIn(me);
  now += 300;
  connect(me);
  EXPECT_EQ(ask(me, "buildingctrl5", text("ctrl=4&x=44&y=36&restime=", full + 300)).refusal(), std::nullopt);
  EXPECT_EQ(fact(me, "elixir"), 450 + 1000) << "a full collector's worth";
  EXPECT_EQ(ask(me, "buildingctrl5", text("ctrl=4&x=44&y=36&restime=", full)).refusal(), Refusal::OutOfStep);
  now += 100;
  EXPECT_EQ(ask(me, "buildingctrl5", "ctrl=4&x=44&y=36&restime=100").refusal(), std::nullopt);
}

TEST_F(Newcomer, ATroopIsNeverInNeither) {
  buildForGems(30201, "x=36&y=54");
  queueSquires(10);
  now += 6 * each;
  // On leaving for a visit, the game uploads only the queue.
  act(me, "warctrl5", "ctrl=4&destuid=1511");
  queueSquires(4);
  now += 2 * each;
  queueSquires(4);
  EXPECT_EQ(fact(me, "troops:101"), 6) << "training stands still while the player is away";
  EXPECT_EQ(fact(me, "queued:101"), 4);
}

TEST_F(Newcomer, TimeAwayIsTrainedOnlyOnce) {
  buildForGems(30201, "x=36&y=54");
  const Seconds queued = now;
  queueSquires(10);
  now += 3 * each;
  connect(me);
  EXPECT_EQ((*me.login)["barrackinfo"]["oldtime"].asInt64(), queued);
  act(me, "buildingctrl2",
      text("ctrl=10&barrackid=0&lasttime=", each, "&nums=1&curtime=", queued, "&pid0=10101&num0=7"));
  act(me, "buildingctrl2", "ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=3");

  logIn(me);
  EXPECT_EQ((*me.login)["barrackinfo"]["oldtime"].asInt64(), now);
  EXPECT_EQ((*me.login)["barrackinfo"]["num0"], 7);
  EXPECT_EQ((*me.login)["troophousinginfo"]["num0"], 3);
}

// Queues that were saved before a new start go up again after its login under the second that they were sent in. They
// restate what the game had, and the time away is still theirs: the next login gives back the clock they were sent
// under.
TEST_F(Newcomer, KeepsTheClockOfQueuesSentAgainAfterALogin) {
  struct Resent {
    const char* what;
    bool firstArrived;  ///< Before the new start, its answer lost.
    int first;
    int second;
  };
  const auto sendQueue = [this](Seconds curtime, int count) {
    return ask(me, "buildingctrl2",
               text("ctrl=10&barrackid=0&lasttime=", each, "&nums=1&curtime=", curtime, "&pid0=10101&num0=", count));
  };
  for (const Resent& resent : {Resent{"the same queue twice", false, 10, 10},
                               Resent{"the same queue twice, the first arrived already", true, 10, 10},
                               Resent{"troops added in the same second", false, 8, 10},
                               Resent{"a troop taken out in the same second", false, 10, 8}}) {
    SCOPED_TRACE(resent.what);
    me = registered(resent.what);
    buildForGems(30201, "x=36&y=54");
    now += 5;
    const Seconds sent = now;
    if (resent.firstArrived) sendQueue(sent, resent.first);
    now += 3 * each;
    connect(me);
    sendQueue(sent, resent.first);
    EXPECT_EQ(sendQueue(sent, resent.second).refusal(), std::nullopt);
    logIn(me);
    EXPECT_EQ((*me.login)["barrackinfo"]["oldtime"].asInt64(), sent);
    EXPECT_EQ((*me.login)["barrackinfo"]["num0"], resent.second);
  }
}

// The login's catch-up comes up under the clock that the login told. What it trained, or found waiting for room in
// the camps, is settled: the next login tells the clock of the first.
TEST_F(Newcomer, MovesTheClockOfAQueueThatTheLoginCaughtUp) {
  struct CaughtUp {
    const char* what;
    int count;
    Seconds headLeft;
    int caught;
    Seconds caughtLeft;
  };
  const auto sendQueue = [this](Seconds curtime, int count, Seconds headLeft) {
    return ask(
        me, "buildingctrl2",
        text("ctrl=10&barrackid=0&lasttime=", headLeft, "&nums=1&curtime=", curtime, "&pid0=10101&num0=", count));
  };
  for (const CaughtUp& queue : {CaughtUp{"the first troop trained on", 10, each, 10, 1},
                                CaughtUp{"the first troop done and waiting for room", 2, 0, 2, 0}}) {
    SCOPED_TRACE(queue.what);
    me = registered(queue.what);
    buildForGems(30201, "x=36&y=54");
    now += 5;
    const Seconds since = now;
    sendQueue(since, queue.count, queue.headLeft);
    // The camps are full, and went up last: the catch-up is no repeat of the request in flight.
    act(me, "buildingctrl2", "ctrl=11&troophousingid=0&maxnums=20&nums=1&pid0=10101&num0=20");
    now += 3 * each;
    connect(me);
    const Seconds login = now;
    EXPECT_EQ((*me.login)["barrackinfo"]["oldtime"].asInt64(), since);
    EXPECT_EQ(sendQueue(since, queue.caught, queue.caughtLeft).refusal(), std::nullopt);
    now += 100;
    logIn(me);
    EXPECT_EQ((*me.login)["barrackinfo"]["oldtime"].asInt64(), login);
    EXPECT_EQ((*me.login)["barrackinfo"]["num0"], queue.caught);
  }
}

TEST_F(Newcomer, NumbersBarracksInTheOrderOfTheirCompletion) {
  act(me, "buildingctrl3", "ctrl=7&bid=20101&" + me.cellOf(kTownHall));
  act(me, "buildingctrl3", text("ctrl=8&lasttime=60&", me.cellOf(kTownHall)));
  buildForGems(20201, "x=36&y=38");
  act(me, "buildingctrl3", "ctrl=1&bid=30201&x=36&y=46");
  buildForGems(30201, "x=36&y=54");
  queueSquires(5);
  now += kHour;
  logIn(me);
  EXPECT_EQ(me.cellOf(kBarracks, 0), "x=36&y=54");
  EXPECT_EQ(me.login->all("barrackinfo").at(0)["num0"], 5);
  EXPECT_EQ(me.login->all("barrackinfo").at(1)["nums"], 0);
}

using Veteran = ServiceTest;

// The game refunds a queued troop at the price that it was paid for, so the queue keeps its level after research.
TEST_F(Veteran, HoldsQueuedTroopsAtTheLevelThatTheyWerePaidFor) {
  Device me = registered("me");
  const int64_t reached = idOf(101, fact(me, "troop-level:101"));
  ASSERT_GT(levelOf(reached), 1);
  const int64_t paidFor = reached - 1;
  act(me, "buildingctrl2",
      text("ctrl=10&barrackid=0&lasttime=9&nums=2&curtime=", now, "&pid0=", paidFor, "&num0=3&pid1=", reached,
           "&num1=2"));
  EXPECT_EQ(fact(me, text("queued:", paidFor)), 3);
  EXPECT_EQ(fact(me, "queued:101"), 5);

  logIn(me);
  const Json::Value queue = me.login->all("barrackinfo").at(0);
  EXPECT_EQ(queue["pid0"], paidFor);
  EXPECT_EQ(queue["num0"], 3);
  EXPECT_EQ(queue["pid1"], reached);
  for (const Json::Value& camp : me.login->all("troophousinginfo")) {
    for (int i = 0; i < camp["nums"].asInt(); ++i) EXPECT_NE(camp[text("pid", i)], paidFor) << "camps follow research";
  }
}

// The game sends every camp and then every queue as they stood at one moment, here on pausing, sent on the return with
// its parts a troop's time apart: what the queues that the server holds would have trained meanwhile is in it.
TEST_F(Veteran, TakesTheArmyAsSentWhateverItsQueuesWouldHaveTrainedMeanwhile) {
  Device me = registered("me");
  const int64_t camps = fact(me, text("buildings:", kArmyCamp));
  const int64_t barracks = fact(me, text("buildings:", kBarracks));
  ASSERT_GE(camps, 2);
  const auto sendArmy = [&](int64_t firstCampsSquires, int64_t queued, Seconds taken, Seconds secondCampAfter) {
    for (int64_t camp = 0; camp < camps; ++camp) {
      const int64_t squires = camp == 0 ? firstCampsSquires : 0;
      act(me, "buildingctrl2",
          text("ctrl=11&troophousingid=", camp, "&maxnums=20&nums=", squires > 0 ? 1 : 0,
               "&pid0=10101&num0=", squires));
      if (camp == 0) now += secondCampAfter;
    }
    const Seconds each = tables.troops(10101).trainingTime;
    for (int64_t queue = 0; queue < barracks; ++queue) {
      const int64_t squires = queue == 0 ? queued : 0;
      act(me, "buildingctrl2",
          text("ctrl=10&barrackid=", queue, "&lasttime=", each, "&nums=", squires > 0 ? 1 : 0, "&curtime=", taken,
               "&pid0=10101&num0=", squires));
    }
  };
  const Seconds each = tables.troops(10101).trainingTime;
  sendArmy(0, 10, now, 0);
  const Seconds taken = now + 4 * each;
  now += 6 * each;
  sendArmy(4, 6, taken, each);
  EXPECT_EQ(fact(me, "troops:101"), 4);
  EXPECT_EQ(fact(me, "queued:101"), 6);
}

TEST_F(Veteran, ReadsAQueueStoredWithoutLevelsAtTheLevelThatResearchHasReached) {
  Player player;
  player.research.push_back({idOf(101, 3), 0});
  player.buildings.push_back({.id = idOf(kBarracks, 1), .troops = {{101, 4, 2}}});
  Json::Value record = parseObject(toDocument(player)).value();
  Json::Value& troops = record["buildings"][0]["troops"][0];
  ASSERT_TRUE(troops.isMember("level"));
  troops.removeMember("level");

  Player stored = fromDocument(toText(record));
  const Village village(stored, tables, now);
  EXPECT_EQ(village.troopId(stored.buildings.at(0).troops.at(0)), idOf(101, 3));
  EXPECT_EQ(village.troopId(player.buildings.at(0).troops.at(0)), idOf(101, 2));
}

// A finish for gems pays once for the production from its tap on, as when it arrives at once: whenever the player
// taps it, however long the network keeps it and what comes with it back, whether the server's clock ends the works
// first or not, with the mine moved before or after it or not at all, and with any answer lost on the way.
TEST_F(Veteran, AFinishForGemsCountsFromItsTapWhateverDelaysIt) {
  constexpr int64_t kMine = idOf(kGoldMine, 5);
  const BuildingRow& upgraded = tables.buildings(kMine + 1);
  const Seconds fill = (upgraded.productCapacity * kHour + upgraded.perHour - 1) / upgraded.perHour;
  enum Move { Stays, MovedBefore, MovedAfter };
  std::mt19937 draw(20261230);
  const auto between = [&](Seconds low, Seconds high) {
    return std::uniform_int_distribution<Seconds>(low, high)(draw);
  };
  const auto at = [](Cell cell) { return text("x=", cell.x, "&y=", cell.y); };
  const auto moving = [](Cell a, Cell b) { return text("ctrl=2&bx=", a.x, "&by=", a.y, "&ex=", b.x, "&ey=", b.y); };

  for (int round = 0; round < 60; ++round) {
    Device me = registered(text("tapper-", round));
    const std::vector<Json::Value> base = me.login->all("building");
    const auto fifth = std::ranges::find_if(base, [](const Json::Value& b) { return b["bid"] == kMine; });
    ASSERT_NE(fifth, base.end());
    const Json::Value& mine = *fifth;
    const Cell from{mine["x"].asInt(), mine["y"].asInt()};
    const Seconds unharvested = mine["currestime"].asInt();
    const int64_t gems = fact(me, "gems");
    act(me, "buildingctrl3", text("ctrl=7&", at(from), "&bid=", kMine, "&curtime=", now));
    const Seconds end = now + upgraded.buildTime;

    // Somewhere that the mine may go: the first cell, from the far corner, where its footprint covers no other.
    const auto move = static_cast<Move>(between(0, 2));
    const auto side = [&](const Json::Value& b) { return 2 * tables.buildings(b["bid"].asInt()).tiles; };
    const auto room = [&](Cell cell) {
      return std::ranges::none_of(base, [&](const Json::Value& b) {
        const Cell other{b["x"].asInt(), b["y"].asInt()};
        return other != from && other.x - side(b) < cell.x && cell.x - side(mine) < other.x &&
               other.y - side(b) < cell.y && cell.y - side(mine) < other.y;
      });
    };
    Cell to = from;
    for (int64_t y = 82; move != Stays && to == from && y > 10; --y) {
      for (int64_t x = 82; to == from && x > 10; --x) {
        if (room({x, y})) to = {x, y};
      }
    }
    ASSERT_TRUE(move == Stays || to != from) << "no room for the mine";

    const Seconds tap = between(now + 1, end - 1);
    const Seconds left = end - tap;
    const std::string finish =
        text("ctrl=8&", at(move == MovedBefore ? to : from), "&lasttime=", left, "&curtime=", tap);
    std::vector<std::pair<std::string, std::string>> actions;
    if (move == MovedBefore) actions.emplace_back("buildingctrl2", moving(from, to));
    actions.emplace_back("buildingctrl3", finish);
    if (move == MovedAfter) actions.emplace_back("buildingctrl2", moving(from, to));

    // Those that reached the server at once; the answer to the last of them was lost.
    const auto reached = static_cast<std::size_t>(between(0, std::ssize(actions)));
    const bool endedFirst = between(0, 1) == 1;
    const Seconds back = endedFirst ? between(end, end + 4 * kHour) : between(tap + 1, end - 1);
    const bool resentAnswerLost = between(0, 1) == 1;
    SCOPED_TRACE(text("round ", round, ": move ", move, ", tap ", tap - (end - upgraded.buildTime), " s in, back ",
                      back - tap, " s later, ", reached, " of ", actions.size(), " at once, ",
                      resentAnswerLost ? "the answer to the finish lost again" : "answered"));

    now = tap;
    for (std::size_t i = 0; i < reached; ++i) act(me, actions[i].first, actions[i].second);
    now = back;
    connect(me);
    for (std::size_t i = reached > 0 ? reached - 1 : 0; i < actions.size(); ++i) {
      const Replies replies = ask(me, actions[i].first, actions[i].second);
      EXPECT_EQ(replies.refusal(), i + 1 == reached ? std::optional(Refusal::Repeated) : std::nullopt)
          << actions[i].second << replies["err"] << replies["errmsg"];
      if (actions[i].second == finish && resentAnswerLost) {
        EXPECT_EQ(ask(me, actions[i].first, finish).refusal(), Refusal::Repeated);
      }
    }
    logIn(me);

    EXPECT_EQ(fact(me, "gems"), gems - std::max<int64_t>(left / (4 * kMinute), 1)) << "paid once, a gem for 4 minutes";
    const std::vector<Json::Value> buildings = me.login->all("building");
    const auto found = std::ranges::find_if(buildings, [&](const Json::Value& b) {
      return Cell{b["x"].asInt(), b["y"].asInt()} == to;
    });
    ASSERT_NE(found, buildings.end());
    EXPECT_EQ((*found)["bid"], kMine + 1);
    EXPECT_EQ((*found)["state"], Building::Standing);
    EXPECT_EQ((*found)["currestime"], std::min(unharvested + back - tap, fill));
  }
}

// The moment that a finish for gems counts from is the game's, within what the server knows: not before the works
// began and not after now. A tap after the server's clock had ended the works bought nothing, and the gems stay. A
// request saved before the game told its moment, or a note stored before the server kept the works' end, is read by
// the seconds that the game left.
TEST_F(Veteran, CountsAFinishForGemsFromItsTapWithinTheWorks) {
  constexpr int64_t kMine = idOf(kGoldMine, 5);
  const Seconds build = tables.buildings(kMine + 1).buildTime;
  const BuildingRow& upgraded = tables.buildings(kMine + 1);
  const Seconds fill = (upgraded.productCapacity * kHour + upgraded.perHour - 1) / upgraded.perHour;
  const Seconds late = build + 600;
  struct Case {
    const char* how;
    std::optional<Seconds> tapped;  ///< By the game's clock, from the start of the works.
    Seconds left;
    Seconds arrives;
    Seconds countsFrom;
    int64_t paid;
    bool noteFromBefore = false;
  };
  const Case cases[] = {
      {"as the game tells it", 1000, build - 1000, late, 1000, 115},
      {"before the works began", -500, build, late, 0, 120},
      {"with no moment, as saved before the game told it", std::nullopt, build - 1000, late, 1000, 115},
      {"to a note stored before the server kept the works' end", 1000, build - 1000, late, 1000, 115, true},
      {"after the server's clock had ended them", build + 2 * kMinute, 30, late, build, 0},
      {"by a clock ahead of the server's, at once", 5000, build - 1000, 1000, 1000, 115},
  };
  for (const Case& tap : cases) {
    SCOPED_TRACE(tap.how);
    Device me = registered(text("tapper-", &tap - cases));
    const std::vector<Json::Value> base = me.login->all("building");
    const Json::Value mine = *std::ranges::find_if(base, [](const Json::Value& b) { return b["bid"] == kMine; });
    const std::string cell = text("x=", mine["x"].asInt(), "&y=", mine["y"].asInt());
    const int64_t gems = fact(me, "gems");
    const Seconds start = now;
    act(me, "buildingctrl3", text("ctrl=7&", cell, "&bid=", kMine, "&curtime=", start));

    now = start + tap.arrives;
    if (tap.arrives > build) connect(me);
    if (tap.noteFromBefore) {
      Store store(folder.path() / "state.db");
      Player stored = store.player(me.uid).value();
      ASSERT_EQ(stored.endedUnseen.size(), 1u);
      stored.endedUnseen[0].ended = 0;
      store.save(stored);
    }
    const std::string moment = tap.tapped ? text("&curtime=", start + *tap.tapped) : "";
    act(me, "buildingctrl3", text("ctrl=8&", cell, "&lasttime=", tap.left, moment));
    now = start + build + kHour;
    logIn(me);
    EXPECT_EQ(gems - fact(me, "gems"), tap.paid);
    const std::vector<Json::Value> after = me.login->all("building");
    const Json::Value finished =
        *std::ranges::find_if(after, [&](const Json::Value& b) { return b["x"] == mine["x"] && b["y"] == mine["y"]; });
    EXPECT_EQ(finished["currestime"], std::min(mine["currestime"].asInt() + now - start - tap.countsFrom, fill));
  }
}

// The game stops a collector's production at the tap of its upgrade. Sent late, the upgrade still stops it there.
TEST_F(Veteran, StopsACollectorAtTheTapOfItsUpgradeHoweverLateItArrives) {
  constexpr int64_t kMine = idOf(kGoldMine, 5);
  const BuildingRow& upgraded = tables.buildings(kMine + 1);
  const Seconds fill = (upgraded.productCapacity * kHour + upgraded.perHour - 1) / upgraded.perHour;
  for (const Seconds delay : {Seconds{0}, kHour, 4 * kHour}) {
    SCOPED_TRACE(text("arriving ", delay, " s after its tap"));
    Device me = registered(text("upgrader-", delay));
    const std::vector<Json::Value> base = me.login->all("building");
    const Json::Value mine = *std::ranges::find_if(base, [](const Json::Value& b) { return b["bid"] == kMine; });
    const std::string cell = text("x=", mine["x"].asInt(), "&y=", mine["y"].asInt());
    const Seconds tap = now + 600;
    now = tap + delay;
    act(me, "buildingctrl3", text("ctrl=7&", cell, "&bid=", kMine, "&curtime=", tap));
    now = tap + upgraded.buildTime + 100;
    logIn(me);
    const std::vector<Json::Value> after = me.login->all("building");
    const Json::Value done =
        *std::ranges::find_if(after, [&](const Json::Value& b) { return b["x"] == mine["x"] && b["y"] == mine["y"]; });
    ASSERT_EQ(done["bid"], kMine + 1);
    EXPECT_EQ(done["currestime"], std::min<Seconds>(mine["currestime"].asInt() + 600 + 100, fill));
  }
}

// A clearing runs from its tap. Sent late, with the finish that the game's timer made when it ended, both are taken.
TEST_F(Veteran, ClearsAnObstacleFromTheTapOfItsClearingHoweverLateItArrives) {
  for (const auto& [delay, login] : {std::pair(Seconds{0}, false), {10 * kMinute, false}, {2 * kHour, true}}) {
    SCOPED_TRACE(text("arriving ", delay, " s after its tap", login ? ", after a login" : ""));
    Device me = registered(text("clearer-", delay));
    // The one that takes longest, beyond the clocks' tolerance.
    Json::Value obstacle;
    for (const Json::Value& b : me.login->all("building")) {
      const int64_t id = b["bid"].asInt();
      if (isObstacle(id) &&
          (obstacle.isNull() || tables.buildings(id).buildTime > tables.buildings(obstacle["bid"].asInt()).buildTime)) {
        obstacle = b;
      }
    }
    ASSERT_FALSE(obstacle.isNull());
    const int bid = obstacle["bid"].asInt();
    const std::string cell = text("x=", obstacle["x"].asInt(), "&y=", obstacle["y"].asInt());
    const Seconds tap = now;
    const Seconds time = tables.buildings(bid).buildTime;
    ASSERT_GT(time, kMinute);
    now = tap + delay;
    if (login) connect(me);
    act(me, "buildingctrl3", text("ctrl=9&bid=", bid, "&", cell, "&curtime=", tap));
    now = std::max(now, tap + time);
    act(me, "buildingctrl3", text("ctrl=3&", cell, "&lasttime=0"));
    logIn(me);
    EXPECT_TRUE(std::ranges::none_of(me.login->all("building"), [&](const Json::Value& b) {
      return text("x=", b["x"].asInt(), "&y=", b["y"].asInt()) == cell;
    }));
  }
}

TEST_F(Veteran, ReadsTheNotesOfWorksEndedUnseenStoredWithoutTheirEnd) {
  Player player;
  player.endedUnseen.push_back({{44, 36}, now});
  Json::Value record = parseObject(toDocument(player)).value();
  Json::Value& noted = record["endedUnseen"][0];
  ASSERT_EQ(noted["x"], 44) << "a bare cell, as before";
  noted.removeMember("ended");

  const Player stored = fromDocument(toText(record));
  ASSERT_EQ(stored.endedUnseen.size(), 1u);
  EXPECT_EQ(stored.endedUnseen[0].cell, (Cell{44, 36}));
  EXPECT_EQ(stored.endedUnseen[0].ended, 0);
}

TEST_F(Veteran, MovesARowOfWallsAlongItself) {
  Device me = registered("me");
  for (const int x : {78, 80}) act(me, "buildingctrl3", text("ctrl=1&bid=10301&x=", x, "&y=82"));
  act(me, "buildingctrl3", "ctrl=7&bid=10301&x=80&y=82");
  for (const char* move : {"bx=78&by=82&ex=78&ey=82", "bx=78&by=82&ex=80&ey=82", "bx=80&by=82&ex=82&ey=82"}) {
    act(me, "buildingctrl2", text("ctrl=2&", move));
  }

  logIn(me);
  std::set<std::pair<int, int>> row;
  for (const Json::Value& wall : me.login->all("building")) {
    if (wall["y"] == 82) row.emplace(wall["x"].asInt(), wall["bid"].asInt());
  }
  EXPECT_THAT(row, testing::ElementsAre(std::pair(80, 10301), std::pair(82, 10302)));
}

TEST_F(Veteran, ConvertsGemsAsTheGameDoes) {
  const Device me = registered("me");
  for (const auto& [gems, amount] : {std::pair(1, 200), {2, 503}, {8, 3200}, {27, 16200}, {100, 92831}}) {
    const int64_t before = fact(me, "gold");
    act(me, "buildingctrl2", text("ctrl=13&gem=", gems));
    EXPECT_EQ(fact(me, "gold") - before, amount);
  }
}

TEST_F(Veteran, HasEveryKindOfBuildingAndEveryTroop) {
  const Device me = registered("me");
  for (const auto& [kind, limit] : tables.limits.rbegin()->second) {
    if (kind >= kFirstDecoration) continue;
    EXPECT_GT(fact(me, text("buildings:", kind)), 0) << kind;
  }
  for (int kind = kFirstTroop; kind <= kLastTroop; ++kind) EXPECT_GT(fact(me, text("troops:", kind)), 0) << kind;
  EXPECT_GT(fact(me, "hero"), idOf(kHero, 1));
}

/// The game drops a building that overlaps another or leaves the building area, and works out loot from the first.
TEST_F(Veteran, EveryGeneratedBaseCanBeLoaded) {
  Store store(folder.path() / "state.db");
  std::vector<Player> owners = {newPlayer(store, tables, Preset::New, now),
                                newPlayer(store, tables, Preset::Veteran, now)};
  for (const Standing& standing : store.ranking())
    furnish(owners.emplace_back(*store.player(standing.uid)), tables, now);
  for (const auto& [stage, loot] : tables.stages) owners.push_back(stageKeeper(tables, stage));

  for (Player& owner : owners) {
    SCOPED_TRACE(text(owner.name, ", base ", &owner - owners.data()));
    const Village village(owner, tables, now);
    ASSERT_EQ(owner.buildings.front().kind(), kTownHall);
    std::set<std::pair<int64_t, int64_t>> taken;
    // The tutorial's raiders are dropped here.
    if (&owner == &owners.front()) taken = {{6, 42}, {6, 44}};
    for (const Building& building : owner.buildings) {
      const int64_t side = 2 * village.row(building).tiles;
      const auto [x, y] = building.cell;
      ASSERT_TRUE(x % 2 == 0 && y % 2 == 0 && std::min(x, y) >= side + 2 && std::max(x, y) <= 82) << building.id;
      for (int64_t tile = 0; tile < side * side / 4; ++tile) {
        ASSERT_TRUE(taken.emplace(x - tile * 2 % side, y - tile * 2 / side * 2).second) << building.id;
      }
    }
    for (const auto& [kind, limit] : tables.limits(village.level(kTownHall))) {
      if (owner.computerLevel != 0 || owner.registered != 0) {
        EXPECT_LE(village.count(kind), limit) << kind;
      }
    }
  }
}

}  // namespace
}  // namespace server
