/*
 * Plays a raid from the search for a base through drops, hits and stars to the way home and the
 * replay. The fixture logs in with a small army, has a defender's base delivered as server
 * messages, and then calls the battle logic directly. Results are read from the shared logic and
 * scene objects, and from queues of requests and notifications. Reading a queue also empties it,
 * so a test takes what earlier steps left there before it checks a later one. Steps that need a
 * running battle come after a drop or beginFight, and those about its result after onStopAttack or
 * goHome.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "Utils/codec/Base32.h"
#include "helpers/Zlib.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"
#include "support/GameTest.h"

namespace kesh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using enum FightCtrlKind;

constexpr int kFighter = 10101;
constexpr int kTownHall = 20102;
constexpr int kTreasury = 20601;
constexpr int kHut = 20201;
constexpr int kMortar = 10401;
constexpr int kWall = 10301;
constexpr int kKeep = 30502;

/// The player has two fighters, and a town hall of level 1.
class Attack : public support::GameTest {
 protected:
  Attack() {
    login();
    logic.myTroophousings.begin()->second.soldiers = {{kFighter, 2, 1}};
    showBase();
  }

  // Goes through the real search: the army is listed from the camps, the opponent is asked for by
  // uid, and only then do the base and the server's ok arrive. Loot stays as the game itself works
  // it out, which the replay comparison relies on.
  void meet(const support::Plots& base) {
    logic.refurbishFightSoldierInfo();
    logic.findAttackUserEx(kOtherUid);
    sendOtherBase(base);
    reply(R"({"cid": "otheruserok"})");
  }

  /// Every building offers exactly the gold and elixir of its plot.
  void attack(const support::Plots& base = {{.bid = kTownHall, .x = 40, .y = 40, .gold = 100, .oil = 200},
                                            {.bid = kTreasury, .x = 30, .y = 30, .gold = 1000},
                                            {kHut, 20, 20},
                                            {kMortar, 50, 50},
                                            {kWall, 60, 20},
                                            {kKeep, 20, 60}}) {
    // The loot that meet() leaves is replaced by the plots' full contents, so that tests can
    // expect round numbers. The totals start from zero and become 1100 gold and 200 elixir for the
    // default base.
    meet(base);
    logic.otherInfo.gold = logic.otherInfo.oil = 0;
    // Plots and building records are walked side by side, so the base must have been stored in the
    // order of its plots, with no record beyond the last plot.
    for (auto plot = base.begin(); UserBuildingInfo & record : logic.otherBuildings) {
      logic.otherInfo.gold += record.storeGold = record.lootGoldNums = plot->gold;
      logic.otherInfo.oil += record.storeOil = record.lootOilNums = plot->oil;
      record.lootGold = static_cast<float>(plot->gold);
      record.lootOil = static_cast<float>(plot->oil);
      ++plot;
    }
    // Distinct cup values let a test tell from the score which outcome was chosen: 10 for a win
    // with one star, -15 for a defeat.
    logic.winCup1 = 10;
    logic.winCup2 = 20;
    logic.winCup3 = 30;
    logic.loseCup = -15;
    // Drops the traffic of the search, so that a test sees only what its own steps cause.
    takeRequests();
    takeNotifications();
  }

  void drop(int troopId = kFighter) { logic.dropSoldier2Fight(troopId, 10, 12); }
  void destroy(int buildingId) { logic.onDestroyBuilding(building(buildingId)); }

  // Cuts one field out of a request, then undoes its Base32 and zlib layers. The search includes
  // the leading ampersand, so the field must be present and not the first. The 2 added to the
  // name's length skips "&" and "=". For the last field find() gives npos, and substr then stops
  // at the end of the string. A failed unpack gives an empty string, and output is limited to 1
  // MiB.
  static std::string unpacked(const std::string& request, const std::string& name) {
    const std::size_t begin = request.find("&" + name + "=") + name.size() + 2;
    return zlibUnpack(DecodeBase32(request.substr(begin, request.find('&', begin) - begin)), 1 << 20).value_or("");
  }

  // Bound before the constructor's body runs, so login() and showBase() must keep working on this
  // same scene object.
  PlayerScene& scene = *PlayerScene::getSingleton();
};

// Leaving the app in mid-battle has to send the result by itself, since neither onStopAttack nor
// goHome is called here.
TEST_F(Attack, IsReportedWhenTheAppEnds) {
  attack();
  drop();
  logic.onExit();
  EXPECT_THAT(takeRequests(), Contains(StartsWith("otherctrl2 ctrl=21&destuid=8&")));
}

TEST_F(Attack, ASearchIsPaidForOrDoesNotStart) {
  logic.myTownhallLevel = 7;
  // One gold below the price for town hall level 7. The refusal must come before any request or
  // change of mode.
  logic.myInfo.gold = 379;
  logic.findAttackUser();
  EXPECT_THAT(takeRequests(), IsEmpty());
  EXPECT_TRUE(logic.isNormalMode());

  logic.myInfo.gold = 380;
  logic.findAttackUser();
  // The payment goes out before the search, and exactly the price is taken: 380 - 380 = 0.
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl2 ctrl=12&m0=0&m1=380&m2=0", "warctrl5 ctrl=5"));
  EXPECT_EQ(logic.myInfo.gold, 0);
  EXPECT_EQ(logic.gameMode, GAMEMODE_WAIT);
  EXPECT_THAT(logic.myBuildings, IsEmpty());

  // Levels outside the price range are held at its ends: 99 costs the same 1000 as 10, and 0 still
  // costs 10.
  for (const auto& [level, price] : {std::pair{0, 10}, {10, 1000}, {99, 1000}}) {
    logic.myTownhallLevel = level;
    EXPECT_EQ(logic.getFindGold(), price);
  }
}

TEST_F(Attack, ARevengeMarksOnlyItsOwnLogEntry) {
  logic.defenseLogs.resize(2);
  // The first entry keeps its default id, so it must stay unmarked when the revenge names battle
  // 31.
  logic.defenseLogs[1].logId = 31;
  logic.revengeAttackUserEx(kOtherUid, 31);
  EXPECT_THAT(takeRequests(), ElementsAre("warctrl5 ctrl=6&destuid=8&battleid=31"));
  EXPECT_EQ(logic.defenseLogs[0].isAttack, 0);
  EXPECT_EQ(logic.defenseLogs[1].isAttack, 1);
}

TEST_F(Attack, TheArmyIsListedByIdWithTheHeroLastAndCountedOnlyWhenHealed) {
  logic.myInfo.barrackLevel = 2;
  // The second camp adds to the two fighters of the first: 2 + 1 fighters, 4 of 10201 and the hero
  // make 8. The troop with a count of 0 must not be listed.
  logic.myTroophousings[9].soldiers = {{10201, 4, 1}, {kFighter, 1, 1}, {10102, 0, 1}};
  HeroMgr::getSingleton()->createHero(30101);
  logic.refurbishFightSoldierInfo();
  EXPECT_THAT(logic.fightSoldiers, ElementsAre(FieldsAre(kFighter, 3), FieldsAre(10201, 4), FieldsAre(30101, 1)));
  EXPECT_EQ(logic.fightSoldierTotal, 8);

  // A wounded hero keeps its place in the list but no longer counts as a head, so the total falls
  // from 8 to 7.
  HeroMgr::getSingleton()->myHero.hp = 1;
  logic.refurbishFightSoldierInfo();
  EXPECT_EQ(logic.fightSoldiers.size(), 3u);
  EXPECT_EQ(logic.fightSoldierTotal, 7);

  // Without camps the list is empty, even though the hero still exists.
  logic.myTroophousings.clear();
  logic.refurbishFightSoldierInfo();
  EXPECT_THAT(logic.fightSoldiers, IsEmpty());
}

TEST_F(Attack, AnArmyPastTheCountersRangeIsListedAtItsTopAndCanStillBeDropped) {
  // Every camp full to its limit of heads, and more camps than 32 bits can count the heads of.
  constexpr int kCamps = std::numeric_limits<int>::max() / 10000 + 2;
  logic.myTroophousings.clear();
  // 214750 camps of 10000 heads make 2147500000, which is 16353 more than an int can hold. A plain
  // sum would overflow.
  for (int camp = 0; camp < kCamps; ++camp) logic.myTroophousings[camp].soldiers = {{kFighter, 10000, 1}};
  HeroMgr::getSingleton()->createHero(30101);
  logic.refurbishFightSoldierInfo();
  EXPECT_THAT(logic.fightSoldiers,
              ElementsAre(FieldsAre(kFighter, std::numeric_limits<int>::max()), FieldsAre(30101, 1)));
  // The fighters alone fill the counter, so adding the hero must leave the total at the top
  // instead of wrapping round.
  EXPECT_EQ(logic.fightSoldierTotal, std::numeric_limits<int>::max());

  attack();
  drop();
  EXPECT_THAT(logic.usedFightSoldiers, ElementsAre(FieldsAre(kFighter, 1)));
}

TEST_F(Attack, TheFirstTapRecordsTheBaseAndEveryDropItsStepAndTarget) {
  // The plots mix stores, an altar and a town hall, so the records show both the order of the base
  // and the form each kind takes. The gold adds up to 50 + 100 = 150 and the elixir to 200 + 300 =
  // 500.
  attack({{.bid = 20501, .x = 20, .y = 21, .gold = 50},
          {30601, 70, 71},
          {.bid = kTownHall, .x = 40, .y = 41, .gold = 100, .oil = 200},
          {.bid = 20401, .x = 50, .y = 51, .oil = 300}});
  HeroMgr::getSingleton()->otherHero.heroid = 30102;
  HeroMgr::getSingleton()->otherHero.hp = 77;
  // Longer than the score has room for: of 40 letters, 31 are kept.
  logic.otherInfo.name = std::string(40, 'B');

  // The army has no troop 10201, so this tap puts nothing on the field. It still starts the fight
  // and records the base, which keeps the opening records apart from the first real drop.
  drop(10201);
  EXPECT_TRUE(logic.fightStarted);
  EXPECT_THAT(takeNotifications(), IsEmpty());
  EXPECT_THAT(logic.fightScore.defender, FieldsAre(kOtherUid, std::string(31, 'B'), 150, 500, 3, 0, 120));
  // All buildings come first, in base order. Their contents follow in the same order, with the
  // hero's record in the altar's place between the two stores around it.
  EXPECT_THAT(
      logic.fightLog.initRecords(),
      ElementsAre(FightCtrl{InitBuilding, 20501, 0, 20, 21, 2}, FightCtrl{InitBuilding, 30601, 0, 70, 71, 2},
                  FightCtrl{InitBuilding, kTownHall, 0, 40, 41, 2}, FightCtrl{InitBuilding, 20401, 0, 50, 51, 2},
                  FightCtrl{InitResource, 1, 0, 0, 0, 50}, FightCtrl{InitHero, 30102, 0, 0, 0, 77},
                  FightCtrl{InitResource, 0, 0, 100, 200, 0}, FightCtrl{InitResource, 4, 0, 0, 0, 300}));

  // The battle's own steps give the time, whatever the wall clock says: 90 steps of a sixtieth come to a second and
  // a half, less a millisecond that the whole milliseconds of the steps have yet to make up.
  clock.advanceMs(900);
  for (int step = 0; step < 90; ++step) scene.onFrame(1000.0f / 60);
  drop();
  EXPECT_THAT(takeNotifications(), Contains(NOTIFY_DROP_SOLDIER));
  const auto records = logic.fightLog.ctrlRecords();
  const auto dropped = std::ranges::find(records, DropSoldier, &FightCtrl::kind);
  // Stops the test here if there is no drop, because the lines below dereference the iterator and
  // the record after it.
  ASSERT_NE(dropped, records.end());
  EXPECT_EQ(*dropped, (FightCtrl{DropSoldier, kFighter, 1499, 10, 12, 0}));
  EXPECT_THAT(*std::next(dropped), FieldsAre(ChgAtkDest, 1001, 1499, testing::_, testing::_, 0));
}

TEST_F(Attack, EndsWhenNoTroopIsLeftInTheCampsOnTheFieldOrInTheCastle) {
  attack();
  logic.setClanSoldier2Fight();
  drop();
  // With the castle chosen, the tap spends none of the camps' troops, so both fighters are still
  // there.
  EXPECT_EQ(logic.fightSoldierTotal, 2);
  logic.setSoldier2Fight(kFighter);
  // One tap more than there are fighters. The third finds none, so the field holds the castle's
  // unit and two fighters, three in all.
  for (int tap = 0; tap < 3; ++tap) drop();
  EXPECT_EQ(scene.sideLists[kAttackers].size(), 3u);
  EXPECT_EQ(logic.countTroopSpace(), 0);
  EXPECT_FALSE(logic.isFinishAttack());

  // With the camps empty, the units on the field are all that keeps the attack going. Once they
  // are dead it is over, until the castle has a troop again.
  for (const auto& unit : scene.sideLists[kAttackers]) unit->chgHP(-1000, false, true);
  EXPECT_TRUE(logic.isFinishAttack());
  ClanMgr::getSingleton()->myCastleTroops.count = 1;
  EXPECT_FALSE(logic.isFinishAttack());
}

TEST_F(Attack, StarsComeForHalfTheBaseTheTownHallAndAllOfItButNotForWallsOrTheKeep) {
  attack();
  logic.beginFight();
  // Only four of the six buildings count, so each of those adds a quarter. The hut gives 1/4, the
  // wall and the keep nothing, and the mortar makes 2/4 and the first star. Quarters are exact as
  // floats, so the rates can be compared with ==.
  const struct {
    int building;
    float rate;
    int stars;
  } steps[] = {{kHut, 0.25f, 0},   {kWall, 0.25f, 0},     {kKeep, 0.25f, 0},
               {kMortar, 0.5f, 1}, {kTownHall, 0.75f, 2}, {kTreasury, 1.0f, 3}};
  for (const auto& step : steps) {
    destroy(step.building);
    EXPECT_EQ(logic.fightScore.destroyRate, step.rate) << step.building;
    EXPECT_EQ(logic.fightStars, step.stars) << step.building;
    // The comparison yields 1 or 0, so exactly one star notification is expected for the town
    // hall. The stars for half and for all of the base come without this one.
    EXPECT_EQ(std::ranges::count(takeNotifications(), NOTIFY_ADD_STAR), step.building == kTownHall);
  }
  EXPECT_THAT(logic.warParam, FieldsAre(1, 1, 1, 1));
}

TEST_F(Attack, HitsLootWholeUnitsAndNeverMoreThanTheDefenderHas) {
  attack();
  logic.beginFight();
  const auto goldAfterHit = [&](int buildingId, float fraction) {
    logic.onDropOutRes(building(buildingId), fraction);
    return logic.fightScore.gold;
  };
  // Fractions must add up across hits: 100 / 128 is 0.78 gold, so the first hit pays 0 and the
  // second, at 1.56, pays 1. Elixir reaches 3.12 and pays 3, where rounding down at each hit would
  // give 2.
  EXPECT_EQ(goldAfterHit(kTownHall, 1.0f / 128), 0);
  EXPECT_EQ(goldAfterHit(kTownHall, 1.0f / 128), 1);
  EXPECT_EQ(logic.fightScore.oil, 3);
  EXPECT_EQ(goldAfterHit(kTreasury, 0.25f), 251);
  // Each building keeps its own fraction: the treasury stands at 250 + 812.5, which pays 1062, and
  // the town hall's 1 makes 1063. One shared sum would give 1064.
  EXPECT_EQ(goldAfterHit(kTreasury, 0.8125f), 1063) << "an overkill takes more than the building holds";

  destroy(kTreasury);
  EXPECT_EQ(logic.fightScore.gold, 1063);
  // The town hall still holds 99 gold, but 1063 + 99 would pass the defender's 1100, so only 37
  // are paid.
  destroy(kTownHall);
  EXPECT_EQ(logic.fightScore.gold, 1100);
  EXPECT_EQ(logic.fightScore.oil, 200);
  EXPECT_EQ(logic.otherInfo.gold, 0);
}

TEST_F(Attack, NothingIsLoggedOrLootedAfterTheEnd) {
  attack({{.bid = kTreasury, .x = 40, .y = 40, .gold = 1000}, {kMortar, 14, 24}});
  logic.dropSoldier2Fight(kFighter, 10, 12);
  // Waits until a shot is in the air, because the end of the battle has to remove it. The limit of
  // 600 ticks keeps the test from hanging if the mortar never fires.
  for (int tick = 0; tick < 600 && scene.projectiles.empty(); ++tick) {
    frame();
    scene.onIdle(16);
  }
  ASSERT_THAT(scene.projectiles, Not(IsEmpty()));
  // One hit would now kill the attacker, so a shot that survived the end would have something to
  // log.
  scene.sideLists[kAttackers].front()->setHP(1);

  logic.onStopAttack(false);
  // The second stop must do nothing: the log still closes with EndFight and the cups are -15, not
  // twice that.
  logic.onStopAttack(false);
  EXPECT_THAT(scene.projectiles, IsEmpty());
  const std::string log = logic.fightLog.get();
  drop();
  logic.onDropOutRes(building(kTreasury), 0.5f);
  passSeconds(10);

  EXPECT_EQ(logic.fightLog.get(), log);
  EXPECT_EQ(logic.fightLog.ctrlRecords().back().kind, EndFight);
  EXPECT_EQ(logic.fightScore.gold, 0);
  EXPECT_EQ(logic.fightScore.cup, -15);
}

TEST_F(Attack, TheWayHomeReportsTheBattleOnceAndLogsIn) {
  attack();
  drop();
  destroy(kTownHall);
  logic.deadDefenceSoldier(10201);
  // Together with the dropped fighter this makes 21 kinds of troop, while the score holds 16. It
  // keeps the first ones, the fighter and ids 1 to 15.
  for (int id = 1; id <= 20; ++id) logic.addUsedFightSoldier(id);
  logic.onStopAttack(false);
  const std::string log = logic.fightLog.get();
  logic.goHome(false, true);
  // Going home again must add no request, or the loot and the battle would be reported twice.
  logic.goHome(false, true);

  const std::vector<std::string> requests = takeRequests();
  // An ASSERT, because the lines below index the fifth request.
  ASSERT_THAT(requests, ElementsAre(HasSubstr("ctrl=11&troophousingid="), HasSubstr("ctrl=10&barrackid=0&"),
                                    "clanctrl2 ctrl=27&destuid=8&nums=1&s0=10201",
                                    "buildingctrl2 ctrl=15&m0=0&m1=100&m2=200&curtime=1800000000",
                                    StartsWith("otherctrl2 ctrl=21&destuid=8&star=1&offlevel=-1&wall=0&townhall=1&"),
                                    StartsWith("verctrl2")));
  EXPECT_EQ(unpacked(requests[4], "detail"), log);
  const FightScoreInfo score = FightScoreInfo::fromBytes(unpacked(requests[4], "result"));
  EXPECT_EQ(score.cup, 10);
  EXPECT_EQ(score.attacker.name, "Ada");
  EXPECT_EQ(score.soldierNums, 16);
  EXPECT_THAT(score.soldiers.front(), FieldsAre(kFighter, 1));
  EXPECT_THAT(score.soldiers.back(), FieldsAre(15, 1));
}

TEST_F(Attack, ABattleWithoutADropCostsNothingAndIsNotReported) {
  attack();
  logic.beginFight();
  logic.onStopAttack(false);
  // A started battle without a drop is no defeat, so the -15 cups for losing are not charged.
  EXPECT_EQ(logic.fightScore.cup, 0);
  logic.goHome(false, true);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("verctrl2")));
}

TEST_F(Attack, TheTutorialsStagePaysAFixedLootAndReportsTheRealOne) {
  attack();
  logic.pvpFight = LogicInfo::kCampaignFight;
  logic.envStageId = 4;
  drop();
  destroy(kTownHall);
  GuideMgr::getSingleton()->step = 1;
  // The battle is still running here, so goHome has to close it itself. The player is credited
  // 1000 of each resource, while the stage report carries the 100 gold and 200 elixir really
  // looted.
  logic.goHome(true, true);
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("troophousingid"), HasSubstr("barrackid"),
                                          "buildingctrl2 ctrl=15&m0=0&m1=1000&m2=1000&curtime=1800000000",
                                          StartsWith("pvectrl ctrl=2&stage=4&star=1&gold=100&oil=200&")));
}

TEST_F(Attack, WatchingTheBattleJustFoughtReportsItFirstAndStartsFromNothing) {
  attack();
  drop();
  destroy(kTownHall);
  destroy(kHut);
  logic.onStopAttack(false);
  const std::string log = logic.fightLog.get();

  // The replay reuses the live score and base, so the report must leave before they are reset. It
  // shows 2 stars, for the town hall and for two of four buildings.
  logic.onBeginReplay();
  EXPECT_THAT(takeRequests(), Contains(HasSubstr("ctrl=21&destuid=8&star=2&")));
  EXPECT_EQ(logic.fightStars, 0);
  EXPECT_EQ(logic.fightScore.buildingNums, 4);
  // The 100 gold taken from the town hall is back in the defender's total.
  EXPECT_EQ(logic.otherInfo.gold, 1100);
  destroy(kHut);
  destroy(kMortar);
  EXPECT_EQ(logic.fightStars, 1);
  EXPECT_EQ(logic.fightLog.get(), log);

  // The battle was already reported when the first replay began, so a further replay and the way
  // home send only the login.
  logic.onBeginReplay();
  logic.stopReplay();
  logic.goHome(false, false);
  EXPECT_THAT(takeRequests(), ElementsAre(StartsWith("verctrl2")));
}

TEST_F(Attack, TheSameHitsLootTheSameInTheReplay) {
  // Uses meet() and not attack(), so the loot comes from the game's own rules and the replay has
  // to reach the same amounts from the log.
  meet({{.bid = kTownHall, .x = 40, .y = 40, .gold = 1000, .oil = 800},
        {.bid = 20602, .x = 30, .y = 30, .gold = 10000},
        {.bid = 20301, .x = 20, .y = 20, .producedSeconds = 3600}});
  const auto lootAfterEachHit = [&] {
    std::vector<std::pair<int, int>> loot;
    for (const int buildingId : {kTownHall, 20602, 20301}) {
      logic.onDropOutRes(building(buildingId), 0.5f);
      loot.emplace_back(logic.fightScore.gold, logic.fightScore.oil);
    }
    return loot;
  };
  logic.beginFight();
  const auto live = lootAfterEachHit();
  // Shows that the treasury paid gold and the collector elixir. Otherwise two runs that loot
  // nothing would also match.
  ASSERT_LT(live[0].first, live[1].first);
  ASSERT_LT(live[1].second, live[2].second);
  logic.onStopAttack(false);
  logic.onBeginReplay();
  EXPECT_EQ(lootAfterEachHit(), live);
}

TEST_F(Attack, AReplayMatchesLootToStoresByPositionAndSkipsWhatDoesNotFit) {
  FightMsg entry;
  entry.logId = 31;
  entry.score.defender.gold = 900;
  logic.chg2Replay(entry);
  EXPECT_THAT(takeRequests(), ElementsAre("otherctrl2 ctrl=3&logid=31"));

  // Resource records are paired with stores in order, passing over the hut, the unknown 77777 and
  // the hero's record. The 111 of kind 4 falls to 20501, does not fit and is dropped; 222 goes to
  // 20502; 333 has no store left.
  for (const FightCtrl& record : std::initializer_list<FightCtrl>{{InitBuilding, 20501, 0, 20, 20, 2},
                                                                  {InitBuilding, kHut, 0, 30, 30, 2},
                                                                  {InitBuilding, 77777, 0, -5, 900, 9},
                                                                  {InitBuilding, 20502, 0, 40, 40, 2},
                                                                  {InitResource, 4, 0, 0, 0, 111},
                                                                  {InitHero, 30102, 0, 0, 0, 77},
                                                                  {InitResource, 1, 0, 0, 0, 222},
                                                                  {InitResource, 1, 0, 0, 0, 333},
                                                                  {EndFight}}) {
    logic.fightLog.addInit(record);
  }
  logic.onBeginReplay();
  EXPECT_EQ(building(20501).record->storeGold + building(20501).record->storeOil, 0);
  EXPECT_EQ(building(20502).record->storeGold, 222);
  EXPECT_EQ(logic.otherInfo.maxGold, 222);
  // The defender's gold comes from the logged score, not from the sum of the stores, which is 222.
  EXPECT_EQ(logic.otherInfo.gold, 900);
  EXPECT_EQ(HeroMgr::getSingleton()->otherHero.hp, 77);
}

}  // namespace
}  // namespace kesh
