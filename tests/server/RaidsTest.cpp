/*
 * Plays raids between registered people, against computers' bases and on campaign stages, and
 * checks what they leave behind in gold, trophies, shields, lives and stars. Time is the shared
 * state: a test moves now forward by hand, and two minutes of silence make a player offline and so
 * open to attack. A raid between people runs from the search over the report to the defender's
 * battle log, and a report on someone who was not offered is refused.
 */
#include <algorithm>
#include <set>

#include "ServiceTest.h"

namespace server {
namespace {

class Raids : public ServiceTest {
 protected:
  // Asking has an effect: a person who is offered is held for the attacker's raid and has to wait
  // at login until it ends.
  int search(const Device& attacker) { return act(attacker, "warctrl5", "ctrl=5")["otheruser"]["uid"].asInt(); }

  static std::string reportOn(int defender, int stars, int gold = 0) {
    return text(
        "ctrl=21&destuid=", defender, "&star=", stars, "&offlevel=0&wall=7&townhall=1&worker=0&mortar=0&gold=", gold,
        "&oil=0&clientver=1404080&attackexp=0&usedgems=0&herohpoff=100&clansoldier=0", "&result=SCORE&detail=LOG");
  }

  /// What is in the storages and the mines.
  int64_t goldOf(Device device) {
    // The login is made on a copy of the Device but is real to the server: the player is online
    // afterwards and cannot be offered for two minutes.
    logIn(device);
    int64_t gold = fact(device, "gold");
    for (const Json::Value& building : device.login->all("building")) {
      if (kindOf(building["bid"].asInt()) != kGoldMine) continue;
      // currestime is in seconds and timeres is gold per hour: 1800 s at 1000 an hour hold 1800 *
      // 1000 / 3600 = 500. Multiplying first keeps what dividing first would round away.
      gold += building["currestime"].asInt64() * building["timeres"].asInt64() / kHour;
    }
    return gold;
  }

  Device ann = registered("ann");
  Device bob = registered("bob");
};

TEST_F(Raids, OffersPeopleWhoAreAwayAndUnshieldedBeforeComputers) {
  const Device shielded = registered("shielded");
  act(shielded, "otherctrl2", "ctrl=7&day=1");
  EXPECT_LT(search(ann), ann.uid) << "everyone is online";

  now += 2 * kMinute;
  logIn(ann);
  EXPECT_EQ(search(ann), bob.uid);
  std::set<int> next;
  // bob was the first offer; the nine after him are nine different computers, which with him make
  // up one round of ten.
  for (int i = 0; i < 9; ++i) next.insert(search(ann));
  EXPECT_EQ(next.size(), 9u) << "skipping moves on";
  EXPECT_LT(*next.rbegin(), ann.uid);
  EXPECT_EQ(search(ann), bob.uid) << "and starts again when all have been seen";
}

/// The names of the replies, each run of one name as one.
std::vector<std::string> runsOf(const Replies& replies) {
  std::vector<std::string> runs = replies.names();
  // Only neighbours are merged: a, b, b, c becomes a, b, c, but a name that turns up again later
  // stays as a second run and fails the comparison.
  runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
  return runs;
}

TEST_F(Raids, AnotherBaseComesWithItsOwnerFirstAndItsTownHallFirst) {
  // Walls that have been built and moved go to the end of the list, and the town hall must stay at its head.
  for (const int x : {78, 80}) act(bob, "buildingctrl3", text("ctrl=1&bid=10301&x=", x, "&y=82"));
  act(bob, "buildingctrl2", "ctrl=2&bx=78&by=82&ex=80&ey=82");
  now += 2 * kMinute;
  logIn(ann);

  const std::vector<std::string> base = {"otheruser", "otherhomeclaninfo", "otherheroinfo", "otherbuilding",
                                         "othertroophousinginfo"};
  const auto then = [&](std::vector<std::string> tail) {
    std::vector<std::string> names = base;
    names.insert(names.end(), tail.begin(), tail.end());
    return names;
  };
  for (const int owner : {bob.uid, 1511}) {
    const Replies visit = act(ann, "warctrl5", text("ctrl=4&destuid=", owner));
    EXPECT_THAT(runsOf(visit), testing::ElementsAreArray(then({"visitotherok"}))) << owner;
    EXPECT_EQ(kindOf(visit["otherbuilding"]["bid"].asInt()), kTownHall) << owner;
    EXPECT_EQ(visit["otheruser"]["uid"], owner);
  }
  const Replies raid = act(ann, "warctrl5", text("ctrl=7&destuid=", bob.uid));
  EXPECT_THAT(runsOf(raid), testing::ElementsAreArray(then({"attackresult", "otheruserok"})));
  EXPECT_EQ(kindOf(raid["otherbuilding"]["bid"].asInt()), kTownHall);
}

TEST_F(Raids, AClosedSocketMakesAPlayerAttackableAtOnce) {
  Service::Peer peer;
  service->hear(peer, text(R"({"mod":"user","cmd":"login","uid":)", bob.uid, R"(,"sid":)", bob.sid, "}"));
  // The clock does not move in this test, so hanging up alone makes bob attackable.
  service->hangUp(peer);
  EXPECT_EQ(search(ann), bob.uid);
}

TEST_F(Raids, TheDefenderWaitsUntilTheAttackerIsDone) {
  now += 2 * kMinute;
  ASSERT_EQ(search(ann), bob.uid);
  now += 40;
  connect(bob);
  EXPECT_THAT(bob.login->names(), testing::ElementsAre("loginwait"));
  // 200 s are left after 40 s have passed: the defender is held for 240 s, counted from the
  // search.
  EXPECT_EQ((*bob.login)["loginwait"]["lastbeattacktime"], 200);

  logIn(ann);
  connect(bob);
  EXPECT_EQ(bob.login->names().back(), "initok");
}

TEST_F(Raids, AReportMovesLootAndTrophiesOnceAndAllowsOneRevenge) {
  now += 3 * kDay;
  const int64_t bobsGold = goldOf(bob);
  now += 2 * kMinute;
  const int64_t annsGold = fact(ann, "gold");
  const int64_t trophies = fact(ann, "trophies");
  ASSERT_EQ(search(ann), bob.uid);

  // The game is killed on its way home, and reports at its next start.
  connect(ann);
  act(ann, "buildingctrl2", "ctrl=15&m0=0&m1=30000&m2=0");
  act(ann, "otherctrl2", reportOn(bob.uid, 2, 30000));
  logIn(ann);
  EXPECT_EQ(ask(ann, "otherctrl2", reportOn(bob.uid, 2, 30000)).refusal(), Refusal::Repeated);
  // The loot is named both in ctrl=15 and in the report, and must reach ann's gold only once.
  EXPECT_EQ(fact(ann, "gold"), annsGold + 30000);
  EXPECT_EQ(fact(ann, "trophies"), trophies + 16);
  EXPECT_EQ(fact(bob, "trophies"), trophies - 16);
  EXPECT_EQ(fact(bob, "shield"), 12 * kHour);
  // The tolerance covers what the mines yielded in the two minutes between the two measurements.
  EXPECT_NEAR(goldOf(bob), bobsGold - 30000, 20);
  EXPECT_EQ(act(ann, "buildingctrl2", "ctrl=17")["achievement"]["warwall"], 7);

  logIn(bob);
  const Json::Value entry = act(bob, "otherctrl3", "ctrl=2")["battlelog"];
  EXPECT_EQ(entry["result"], "SCORE");
  EXPECT_EQ(entry["clientver"], 1404080);
  const std::string replay = text("ctrl=3&logid=", entry["logid"].asInt());
  EXPECT_EQ(act(bob, "otherctrl2", replay)["replay"]["detail"], "LOG");
  EXPECT_EQ(ask(registered("nosy"), "otherctrl2", replay).refusal(), Refusal::OutOfStep);

  const std::string revenge = text("ctrl=6&destuid=", ann.uid, "&battleid=", entry["logid"].asInt());
  EXPECT_EQ(act(bob, "queryuser", text("ctrl=1&destuid=", ann.uid, "&msgid=1"))["revengeuser"]["userstate"], 1);
  // ann is still online, so the revenge finds no one. It is not used up by that, and goes through
  // two minutes later at the price of bob's shield.
  EXPECT_EQ(act(bob, "warctrl5", revenge).names().front(), "findusererr");
  now += 2 * kMinute;
  EXPECT_EQ(act(bob, "warctrl5", revenge).names().back(), "otheruserok");
  EXPECT_EQ(fact(bob, "shield"), 0);
  EXPECT_EQ(ask(bob, "warctrl5", revenge).refusal(), Refusal::OutOfStep);
}

TEST_F(Raids, NoOneCanBeReportedAsRaidedWhoWasNotOffered) {
  const std::string before = snapshot(bob);
  search(ann);
  // bob is online, so the search has offered someone else. A report on him is turned away just
  // like one that was already settled.
  EXPECT_EQ(ask(ann, "otherctrl2", reportOn(bob.uid, 3, 30000)).refusal(), Refusal::Repeated);
  EXPECT_EQ(snapshot(bob), before);
}

TEST_F(Raids, AStageKeepsItsStarsAndRefillsOvernight) {
  const auto stage = [&] {
    logIn(ann);
    return (*ann.login)["userpveinfo"]["stageinfo"][2];
  };
  for (const int stars : {2, 1}) {
    act(ann, "pvectrl", "ctrl=3&stage=2");
    act(ann, "pvectrl", text("ctrl=2&stage=2&star=", stars, "&gold=300&oil=0&attackexp=0&herohpoff=0"));
  }
  // Two attacks took 300 each, and a day later the stage is full again. The stars kept are the
  // best result, 2, not the latest 1 or the sum of 3.
  EXPECT_EQ(stage()["gold"].asInt64(), tables.stages(2).gold - 600);
  now += kDay;
  EXPECT_EQ(stage()["gold"].asInt64(), tables.stages(2).gold);
  EXPECT_EQ(stage()["star"], 2);
  EXPECT_EQ(act(ann, "buildingctrl2", "ctrl=17")["achievement"]["pvestar"], 2);
}

TEST_F(Raids, OnlyTheTutorialsDefeatOnTheFirstStageEarnsAStar) {
  // The step 999 has to come first: stars once earned stay, so after the 1 of step 3 it could no
  // longer show 0.
  for (const auto& [step, stars] : {std::pair(999, 0), std::pair(3, 1)}) {
    act(ann, "otherctrl2", text("ctrl=16&zyval=", step));
    act(ann, "pvectrl", "ctrl=3&stage=0");
    act(ann, "pvectrl", "ctrl=2&stage=0&star=0&gold=0&oil=0&attackexp=0&herohpoff=0");
    EXPECT_EQ(fact(ann, "stars:0"), stars) << step;
  }
}

TEST_F(Raids, LivesRunOutComeBackAndCanBeBought) {
  for (int i = 0; i < 5; ++i) act(ann, "pvectrl", "ctrl=3&stage=0");
  EXPECT_EQ(ask(ann, "pvectrl", "ctrl=3&stage=0").refusal(), Refusal::NoLives);
  now += 65 * kMinute;
  // 65 minutes bring back two lives at 30 minutes each, with 5 minutes counted towards the third.
  EXPECT_EQ(act(ann, "pvectrl", "ctrl=7")["userpvelifeinfo"]["curlife"], 2);

  // Two whole lives of 30 minutes and 25 minutes of the next, plus one.
  EXPECT_EQ(ask(ann, "pvectrl", "ctrl=6&nums=3&gems=40").refusal(), Refusal::OutOfStep);
  EXPECT_EQ(act(ann, "pvectrl", "ctrl=6&nums=3&gems=86")["userpvelifeinfo"]["curlife"], 5);
  EXPECT_EQ(fact(ann, "gems"), 5000 - 86);
}

TEST_F(Raids, LivesBoughtOfflineCostOnlyTheWaitLeftWhenTheyArrive) {
  // Priced by the game with all five lost: four lives of 30 minutes and 30 minutes of the next, plus one.
  for (const auto& [minutesLater, gemsTaken] :
       {std::pair(0, 151), std::pair(65, 87), std::pair(149, 3), std::pair(151, 0), std::pair(600, 0)}) {
    SCOPED_TRACE(minutesLater);
    // Read again each round, since the rounds share ann and her gems. Every round ends with five
    // lives, so the next can lose five again; after 151 minutes they have all returned by
    // themselves and nothing is taken.
    const int64_t gems = fact(ann, "gems");
    for (int i = 0; i < 5; ++i) act(ann, "pvectrl", "ctrl=3&stage=0");
    now += minutesLater * kMinute;
    EXPECT_EQ(act(ann, "pvectrl", "ctrl=6&nums=5&gems=151")["userpvelifeinfo"]["curlife"], 5);
    EXPECT_EQ(fact(ann, "gems"), gems - gemsTaken);
  }
}

// The game adds a shield's days to what was left of the one before at the tap. Sent late, after the server's clock ran
// that one out, the shield still ends where the game showed it.
TEST_F(Raids, AShieldBoughtOfflineEndsAsItsTapSaid) {
  struct Case {
    const char* how;
    Seconds leftBefore;             ///< Of a shield that ran at the tap.
    std::optional<Seconds> tapped;  ///< Before the arrival, by the game's clock.
    Seconds left;                   ///< At the arrival.
  };
  // In the second case 1 h was left at the tap, so the game showed 1 + 24 = 25 h; two hours passed
  // on the way, which leaves 23 h.
  const Case cases[] = {
      {"with none before, two hours before it arrived", 0, 2 * kHour, kDay - 2 * kHour},
      {"with an hour left of one that ran out before it arrived", kHour, 2 * kHour, kDay - kHour},
      {"with an hour left, arriving at once", kHour, 0, kDay + kHour},
      {"by a clock ahead of the server's", 0, -kMinute, kDay},
      {"with no moment, as saved before the game told it", 0, std::nullopt, kDay},
  };
  // Bound by reference because the index is worked out from the address of tap; it gives each case
  // a player without shields from earlier ones.
  for (const Case& tap : cases) {
    SCOPED_TRACE(tap.how);
    Device me = registered(text("shielded-", &tap - cases));
    if (tap.leftBefore > 0) {
      act(me, "otherctrl2", "ctrl=7&day=1");
      now += kDay - tap.leftBefore;
    }
    const Seconds before = tap.tapped.value_or(0);
    // A tap ahead of the server's clock must not turn that clock back, so only a past one moves
    // it.
    now += std::max<Seconds>(before, 0);
    connect(me);
    const std::string moment = tap.tapped ? text("&curtime=", now - before) : "";
    act(me, "otherctrl2", "ctrl=7&day=1" + moment);
    EXPECT_EQ(fact(me, "shield"), tap.left);
  }
}

}  // namespace
}  // namespace server
