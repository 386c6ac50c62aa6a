/*
 * Drives a whole GameApplication through absences, network loss, boot and shutdown, and checks
 * what is kept, restarted or sent. The FormTest base supplies the clock, the scripted transport
 * and the `logic` state. Tests set these up, leave the game through stayAway() or failing
 * requests, and run a frame before they look. A restart shows as a null GameWorld::current(), and
 * what has to outlive it is read back from the saved actions. Cases that differ only in mode,
 * length of absence or occupation are parameterised; the rest use LifeCycle directly.
 */
#include <gmock/gmock.h>

#include <set>

#include "GameApplication.h"
#include "HelloWorld.h"
#include "Utils/codec/Base32.h"
#include "helpers/Zlib.h"
#include "kesh/battle/Person.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/SavedActions.h"
#include "kesh/state/FightLog.h"
#include "kesh/world/buildings/Building.h"
#include "support/FormTest.h"

namespace {

using engine::Size;
using testing::ElementsAre;
using testing::FloatEq;

// The design never gets smaller than 960 by 640; one side grows until the shape matches the
// window. For 1920 by 1080 the height stays 640 and the width is 640 * 1920 / 1080 = 1137.8, cut
// to 1137. For the squarer 2048 by 1536 the width stays 960 and the height becomes 720. A window
// of zero size has no shape and gets the plain 960 by 640.
TEST(DesignSize, HoldsTheDesignResolutionInTheWindowsShape) {
  const std::pair<Size, Size> cases[] = {
      {{960, 640}, {960, 640}},  {{480, 320}, {960, 640}},   {{1920, 1080}, {1137, 640}},
      {{800, 480}, {1066, 640}}, {{2048, 1536}, {960, 720}}, {{0, 0}, {960, 640}},
  };
  for (const auto& [window, design] : cases) EXPECT_EQ(GameApplication::designSizeFor(window), design) << window.width;
}

// One row of the absence table: the state the player leaves in, the seconds away, and whether the
// world is expected to be gone on return. The name ends up in the test's name.
struct Absence {
  const char* name;
  kesh::GameMode mode;
  int seconds;
  bool paying;
  bool restarts;
};

class LifeCycle : public support::FormTest {
 protected:
  // The clock moves only between the two application calls, so the whole advance counts as
  // absence. The closing frame gives the application a turn to act on the return before the caller
  // checks anything.
  void stayAway(int seconds) {
    application.didEnterBackground();
    clock.advanceMs(seconds * 1000);
    application.willEnterForeground();
    frame();
  }

  GameApplication application;
};

class Returning : public LifeCycle, public testing::WithParamInterface<Absence> {};

TEST_P(Returning, RestartsOnlyAfterTooLongAnAbsence) {
  enterGame();
  logic.gameMode = GetParam().mode;
  // An id of 1 stands for a payment under way and -1 for none.
  logic.purchasingId = GetParam().paying ? 1 : -1;
  stayAway(GetParam().seconds);
  // Comparing the two booleans checks both directions: a world that should have survived fails the
  // test just as one that should have gone does.
  EXPECT_EQ(GameWorld::current() == nullptr, GetParam().restarts);
}

// The pairs of 59 and 60 seconds at home, and 29 and 30 in battle, pin each limit to the second
// and show that the limit itself already restarts. Waiting has no grace at all, as 0 seconds
// restart, while a payment holds the restart off even after an hour. The names must be unique and
// made of letters, digits or underscores, because the lambda hands them to GoogleTest.
INSTANTIATE_TEST_SUITE_P(After, Returning,
                         testing::Values(Absence{"AShortAbsenceFromHome", kesh::GAMEMODE_NORMAL, 59, false, false},
                                         Absence{"ALongAbsenceFromHome", kesh::GAMEMODE_NORMAL, 60, false, true},
                                         Absence{"AShortAbsenceFromBattle", kesh::GAMEMODE_REALATTACK, 29, false,
                                                 false},
                                         Absence{"ALongAbsenceFromBattle", kesh::GAMEMODE_REALATTACK, 30, false, true},
                                         Absence{"AShortAbsenceFromAReplay", kesh::GAMEMODE_REPLAY, 59, false, false},
                                         Absence{"AnyAbsenceWhileWaiting", kesh::GAMEMODE_WAIT, 0, false, true},
                                         Absence{"ALongPayment", kesh::GAMEMODE_NORMAL, 3600, true, false}),
                         [](const auto& info) { return info.param.name; });

enum class Restart { AfterALongAbsence, AfterGivingUpOnTheNetwork };
enum class Occupation { Scouting, Raiding, StormingAStage, LookingAtTheScore, WatchingAReplay };

/// Whatever the game was doing, a restart leaves the next login to find what the screen showed: a battle fought
/// counts once, with its loot, and anything else adds nothing.
class Restarting : public LifeCycle, public testing::WithParamInterface<std::tuple<Restart, Occupation>> {
 protected:
  static constexpr int kFighter = 10101;
  // Repeated as the literal m1=5000 where the test searches the saved actions, so both have to
  // change together.
  static constexpr int kLoot = 5000;

  // Stops where the opponent's base is on screen and nothing has been dropped, which by itself is
  // still scouting. The own troop is added before the fight's troop info is refreshed, so that
  // fight() has a kFighter to choose.
  void startAttack(bool onAStage) {
    enterGame();
    logic.addSoldier(kFighter, nullptr);
    logic.refurbishFightSoldierInfo();
    if (onAStage) {
      logic.attackEnv(1);
    } else {
      logic.findAttackUserEx(kOtherUid);
    }
    sendOtherBase(support::starterBase());
    reply(R"({"cid": "otheruserok"})");
    world().showFightUI();
    frame();
    takeRequests();
  }

  // Dropping a soldier is what turns scouting into a battle. The loot is written straight into the
  // score rather than earned, which makes the amount to look for exact.
  void fight() {
    logic.setSoldier2Fight(kFighter);
    logic.dropSoldier2Fight(kFighter, 0, 0);
    logic.fightScore.gold = kLoot;
  }

  // Builds a small battle log and sends it the way the server does, as zlib data in Base32 text
  // inside JSON. The game is put into waiting before the reply comes, and the mode is checked once
  // the replay has had time to start. The score gets loot too, so that a replay wrongly credited
  // to the player would show up in the counts.
  void watchAReplay() {
    enterGame();
    kesh::FightLog battle;
    battle.addInit({kesh::FightCtrlKind::InitBuilding, 20201, 0, 41, 41, kesh::BUILDSTATE_NORMAL});
    battle.addCtrl({kesh::FightCtrlKind::DropSoldier, kFighter, 0, 3, 3});
    battle.addCtrl({kesh::FightCtrlKind::EndFight, 0, 60000});
    logic.chg2Wait();
    reply(R"({"cid": "replay", "detail": ")" + EncodeBase32(zlibPack(battle.get())) + "\"}");
    play(1);
    ASSERT_EQ(logic.gameMode, kesh::GAMEMODE_REPLAY);
    logic.fightScore.gold = kLoot;
  }

  void restart(Restart how) {
    // Sixty seconds reach the limit at home and exceed the 30 seconds allowed in a battle.
    if (how == Restart::AfterALongAbsence) return stayAway(60);
    logic.keepAliveOn = true;
    kesh::HttpClient::getSingleton()->keeplive(false);
    // A failed request may be sent again during the frame that follows, so the loop runs until
    // nothing is left unanswered. Only then has the game given up and shown the disconnected
    // message, whose button sets off the restart.
    while (transport.unanswered() > 0) {
      transport.fail();
      frame(0);
    }
    ASSERT_EQ(logic.msgKind, MESSAGE_DISCONNECTED);
    press(*boxes().back(), "BtnOK");
  }

  /// What waits for the next login.
  static std::vector<std::string> kept() {
    std::vector<std::string> actions;
    // Endpoint and parameters are joined into one string, so that the test can match an action by
    // its beginning.
    for (const kesh::SavedAction& action : kesh::readSavedActions())
      actions.push_back(action.endpoint + "?" + action.params);
    return actions;
  }
};

TEST_P(Restarting, CountsABattleFoughtOnceWithItsLootAndNothingElse) {
  const auto [how, occupation] = GetParam();
  switch (occupation) {
    case Occupation::Scouting:
      startAttack(false);
      break;
    case Occupation::Raiding:
      startAttack(false);
      fight();
      break;
    case Occupation::StormingAStage:
      startAttack(true);
      fight();
      break;
    // Here the attack has already ended before the restart, so its result may have been recorded
    // once. The expected count of 1 shows that the restart does not record it a second time.
    case Occupation::LookingAtTheScore:
      startAttack(false);
      fight();
      logic.onStopAttack(false);
      world().hideFightUI();
      world().showScoreUI();
      break;
    case Occupation::WatchingAReplay:
      watchAReplay();
      break;
  }
  restart(how);
  frame();
  ASSERT_EQ(GameWorld::current(), nullptr);

  const std::vector<std::string> actions = kept();
  // A credit must begin with this endpoint, hence the comparison of find() with 0, and must carry
  // the loot set by fight().
  const auto credits = std::ranges::count_if(actions, [](const std::string& action) {
    return action.find("buildingctrl2.php?ctrl=15&") == 0 && action.find("m1=5000") != std::string::npos;
  });
  // Reports can go to either of two endpoints, and a match on either counts, so a battle reported
  // through both would give 2 and fail.
  const auto reports = std::ranges::count_if(actions, [](const std::string& action) {
    return action.find("otherctrl2.php?ctrl=21&") == 0 || action.find("pvectrl.php?ctrl=2&") == 0;
  });
  // Looking at the score counts as fought, since startAttack() and fight() ran before it.
  const bool fought = occupation != Occupation::Scouting && occupation != Occupation::WatchingAReplay;
  EXPECT_EQ(credits, fought ? 1 : 0) << testing::PrintToString(actions);
  EXPECT_EQ(reports, fought ? 1 : 0) << testing::PrintToString(actions);
  // The next attack's scouting starts from no loot.
  EXPECT_EQ(logic.fightScore.gold, 0);
}

// The enum values index the arrays, so the strings must stay in the order of the enumerators.
// Restart 1 with occupation 2 gives "AfterGivingUpOnTheNetworkWhileStormingAStage".
std::string nameOf(const testing::TestParamInfo<std::tuple<Restart, Occupation>>& info) {
  constexpr const char* kRestarts[] = {"AfterALongAbsence", "AfterGivingUpOnTheNetwork"};
  constexpr const char* kOccupations[] = {"Scouting", "Raiding", "StormingAStage", "LookingAtTheScore",
                                          "WatchingAReplay"};
  return std::string(kRestarts[static_cast<int>(std::get<0>(info.param))]) + "While" +
         kOccupations[static_cast<int>(std::get<1>(info.param))];
}

// Two ways to restart times five occupations make ten tests.
INSTANTIATE_TEST_SUITE_P(
    Any, Restarting,
    testing::Combine(testing::Values(Restart::AfterALongAbsence, Restart::AfterGivingUpOnTheNetwork),
                     testing::Values(Occupation::Scouting, Occupation::Raiding, Occupation::StormingAStage,
                                     Occupation::LookingAtTheScore, Occupation::WatchingAReplay)),
    nameOf);

TEST_F(LifeCycle, TheBaseCatchesUpOnAnAbsenceUnlessItWasLoadedAfresh) {
  const auto withCannon = [](int secondsLeft) {
    return support::starterBase(
        {{.bid = 10101, .x = 70, .y = 70, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = secondsLeft}});
  };
  // A short absence keeps the world, so the base has to take the time off itself: 500 - 40 = 460.
  enterGame(withCannon(500));
  stayAway(40);
  EXPECT_EQ(building(10101).timeLeft, 460);

  // A hundred seconds are past the limit, so the base is loaded again. The 360 seconds in that
  // login already include both absences (500 - 40 - 100), and taking the last one off again would
  // leave 260.
  stayAway(100);
  enterGame(withCannon(360));
  frame();
  EXPECT_EQ(building(10101).timeLeft, 360);
}

/// The troops standing in the base's army camps, by troop id.
std::multiset<int> campTroops() {
  std::multiset<int> troops;
  // Camp troops stand on the defenders' side, whoever owns the base, and that list can hold units
  // in other places too, hence the check of the place. A multiset keeps the number of each troop
  // as well as its kind.
  for (const auto& unit : kesh::PlayerScene::getSingleton()->sideLists[kesh::kDefenders]) {
    if (unit->place == kesh::PersonPlace::ArmyCamp) troops.insert(unit->getSoldierInfo()->ID);
  }
  return troops;
}

// Both camps answer to troophousingid 0 but hold different troops, three of 10101 at home and two
// of 10102 in the visited base. Filling the camps from the player's own record on return would
// therefore be visible. The 30 seconds away are too short for a restart.
TEST_F(LifeCycle, AShortAbsenceFromAVisitLeavesTheVisitedCampsTheirOwnTroops) {
  beginLogin();
  reply(R"({"cid": "troophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10101, "num0": 3})");
  finishLogin();
  GameWorld::show();
  frame();
  ASSERT_EQ(campTroops(), std::multiset<int>({10101, 10101, 10101}));

  logic.viewUserEx(kOtherUid);
  sendOtherBase(support::starterBase());
  reply(R"({"cid": "othertroophousinginfo", "troophousingid": 0, "nums": 1, "pid0": 10102, "num0": 2})");
  reply(R"({"cid": "visitotherok"})");
  frame();
  ASSERT_TRUE(logic.isVisitMode());
  ASSERT_EQ(campTroops(), std::multiset<int>({10102, 10102}));

  stayAway(30);
  EXPECT_EQ(campTroops(), std::multiset<int>({10102, 10102}));
}

/// Every unit on the field, by side, troop id and place.
std::multiset<std::tuple<int, int, kesh::PersonPlace>> fieldUnits() {
  std::multiset<std::tuple<int, int, kesh::PersonPlace>> units;
  for (int side : {kesh::kAttackers, kesh::kDefenders}) {
    for (const auto& unit : kesh::PlayerScene::getSingleton()->sideLists[side]) {
      units.emplace(side, unit->getSoldierInfo()->ID, unit->place);
    }
  }
  return units;
}

TEST_F(LifeCycle, AShortAbsenceFromAReplayLeavesItsUnitsAsTheyAre) {
  enterGame();
  using enum kesh::FightCtrlKind;
  kesh::FightLog battle;
  battle.addInit({InitBuilding, 20201, 0, 41, 41, kesh::BUILDSTATE_NORMAL});
  battle.addInit({InitBuilding, 30601, 0, 71, 71, kesh::BUILDSTATE_NORMAL});
  battle.addInit({InitBuilding, 30101, 0, 61, 61, kesh::BUILDSTATE_NORMAL});
  battle.addInit({InitBuilding, 30201, 0, 51, 51, kesh::BUILDSTATE_NORMAL});
  battle.addInit({.kind = InitHero, .id = 30101});
  battle.addCtrl({SoldierOutBuilding, 2, 0, 30101, 2000301});
  battle.addCtrl({DropSoldier, 10101, 0, 3, 3});
  battle.addCtrl({EndFight, 0, 60000});
  logic.chg2Wait();
  reply(R"({"cid": "replay", "detail": ")" + EncodeBase32(zlibPack(battle.get())) + "\"}");
  play(1);
  ASSERT_EQ(logic.gameMode, kesh::GAMEMODE_REPLAY);
  // Troops in the camp's record, which the battle being shown does not put on the field.
  logic.otherTroophousings.at(0).soldiers = {{10102, 2, 1}};
  const auto units = fieldUnits();
  // Pinning the count first keeps the comparison after the absence from passing on two empty
  // fields.
  ASSERT_EQ(units.size(), 2u);

  stayAway(30);
  EXPECT_EQ(logic.gameMode, kesh::GAMEMODE_REPLAY);
  EXPECT_EQ(fieldUnits(), units);
}

// With the load still pending, the first login brings up no world and the boot scene stays. Only
// the second login gives way to the game, and by then the client no longer holds the scene.
TEST_F(LifeCycle, TheBootSceneSendsSavedActionsBeforeItGivesWay) {
  engine::director().runScene(HelloWorld::scene());
  play(2);
  kesh::HttpClient& client = *kesh::HttpClient::getSingleton();
  client.loadState = kesh::HttpClient::LOAD_PENDING;
  login();
  EXPECT_EQ(GameWorld::current(), nullptr);

  login();
  EXPECT_NE(GameWorld::current(), nullptr);
  EXPECT_FALSE(client.heldBootScene);
}

TEST_F(LifeCycle, TheLoadingBarCountsTheSheetsAndTheServerHearsOfUsOnceTheLastIsIn) {
  // Six of the nine first sheets are loaded already, as after a restart, and count at once.
  engine::director().runScene(HelloWorld::scene());
  std::vector<float> progress;
  std::vector<std::size_t> requests;
  for (int frames = 0; frames < 600 && requests.empty(); ++frames) {
    frame();
    // The first value is recorded once the bar leaves zero, and after that only changes are, so
    // frames without progress add nothing.
    if (progress.empty() ? logic.loadingProgress > 0 : logic.loadingProgress != progress.back()) {
      progress.push_back(logic.loadingProgress);
    }
    requests.push_back(takeRequests().size());
    // A frame without requests empties the list again, so the loop ends at the first frame that
    // sends something and the list then holds that frame's count alone. The limit of 600 frames
    // ends the test if nothing is ever sent.
    if (requests.back() == 0) requests.clear();
  }
  // The nine sheets share the first 70 percent of the bar. The first value seen is 7 steps, about
  // 0.544, as the six loaded sheets count together with the next one; the ninth brings it to 0.7.
  constexpr float kStep = 0.7f / 9;
  EXPECT_THAT(progress, ElementsAre(FloatEq(7 * kStep), FloatEq(8 * kStep), FloatEq(0.7f)));
  EXPECT_THAT(requests, ElementsAre(1));
  const auto* bar = find<engine::NineSliceSprite>(*engine::director().getRunningScene(), "Progress");
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->getContentSize().width, bar->getPreferredSize().width * 0.7f);
}

TEST_F(LifeCycle, TheGamesEndClosesTheChatConnectionForGood) {
  engine::director().runScene(HelloWorld::scene());
  frame();
  ASSERT_EQ(transport.sockets.size(), 1u);
  transport.sockets.back()->events.opened();
  frame();

  application.willTerminate();
  // Gives a reconnect time to happen, so that the unchanged number of sockets means something.
  play(2);
  EXPECT_TRUE(transport.sockets.back()->closed);
  EXPECT_EQ(transport.sockets.size(), 1u) << "a closed chat connection is not replaced once the game ends";
}

}  // namespace
