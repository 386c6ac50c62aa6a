/*
 * Drives the player's own base through building, upgrading, cancelling and clearing, with time
 * moved by hand. A building is first placed, which costs nothing, then paid for with buildBuilding
 * or upLevel, and ends when its timer runs out or gems finish it. The tests compare the shared
 * logic state with the requests sent on the way. Those requests name cells one higher than the
 * positions used here, so 70, 20 appears as x=71&y=21.
 */
#include "StateTest.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/state/HeroMgr.h"

namespace kesh {
namespace {

class Construction : public GameTest {
 protected:
  void start(const support::Plots& base = starterBase()) {
    login(base);
    showBase();
  }

  // Relies on addBuilding making the new, still unpaid building the scene's current one. The
  // pointer is dereferenced unchecked, so the base must be on show and the placing must succeed.
  Building& place(int buildingId, int x = 70, int y = 20) {
    logic.addBuilding(buildingId, x, y);
    return *PlayerScene::getSingleton()->curBuilding;
  }

  Building& build(int buildingId, int x = 70, int y = 20) {
    Building& placed = place(buildingId, x, y);
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_EQ(logic.buildBuilding(placed, missing), RESULT_OK);
    PlayerScene::getSingleton()->unselectCurBuilding();
    return placed;
  }

  // Receives how much of a resource is lacking. It is shared by all calls in a test, so read it
  // right after a refusal for want of gold, elixir or gems.
  int missing = -1;
};

TEST_F(Construction, KeepsABuilderBusyUntilTheTimerRunsOut) {
  start();
  Building& treasury = place(20601);
  EXPECT_EQ(logic.buildingNums.count(BUILDING_GOLDSTORAGE), 1) << "not paid for yet";

  ASSERT_EQ(logic.buildBuilding(treasury, missing), RESULT_OK);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl3 ctrl=1&bid=20601&x=71&y=21&state=0&curtime=1800000000"));
  EXPECT_EQ(logic.myInfo.oil, 1700);
  EXPECT_EQ(logic.myInfo.busyWorkers, 1);
  // The new treasury counts towards the building limit once it is paid for, but its capacity is
  // added only when the 60 seconds are over.
  EXPECT_EQ(logic.buildingNums.count(BUILDING_GOLDSTORAGE), 2);

  passSeconds(59);
  EXPECT_EQ(logic.myInfo.maxGold, 3000);
  passSeconds(1);
  EXPECT_THAT(takeRequests(), Contains("buildingctrl3 ctrl=3&x=71&y=21&lasttime=0"));
  EXPECT_EQ(logic.myInfo.busyWorkers, 0);
  EXPECT_EQ(logic.myInfo.maxGold, 5000);
  EXPECT_EQ(logic.myInfo.exp, 5);
  EXPECT_EQ(treasury.record->storeGold, 500) << "it takes its share at once";
}

// The server knows a building where it was last put down: one that is being moved when its works end is finished
// there, and a collector being moved is harvested there.
TEST_F(Construction, NamesTheCellWhereABuildingBeingMovedWasPutDown) {
  start();
  Building& treasury = build(20601);
  takeRequests();
  treasury.chgState(PLACESTATE_MOVING);
  // Moved but not put down. A request built from the current position would say x=75&y=25.
  treasury.setLogicPos(74, 24);
  passSeconds(60);
  EXPECT_THAT(takeRequests(), Contains("buildingctrl3 ctrl=3&x=71&y=21&lasttime=0"));
}

TEST_F(Construction, IsRefusedBeforeAnythingIsPaid) {
  // The running upgrade takes one builder and leaves one free, so the earlier refusals cannot be
  // put down to a lack of builders.
  start(starterBase({{10102, 70, 40, BUILDSTATE_UPGRADING, 600}}));
  EXPECT_EQ(logic.buildBuilding(place(10101, 40, 40), missing), RESULT_FAIL) << "on the town hall";

  Building& mortar = place(10401);
  EXPECT_EQ(logic.buildBuilding(mortar, missing), RESULT_NOGOLD);
  // The mortar costs 4000 and the player has 2000, so 2000 are missing.
  EXPECT_EQ(missing, 2000);
  logic.cancelFirstBuinding(mortar);
  // Eight buildings of the starter base and the one being upgraded. Neither the refused 10101 nor
  // the cancelled mortar may remain.
  EXPECT_EQ(logic.myBuildings.size(), 9u);

  EXPECT_EQ(logic.upLevel(building(30101), missing), RESULT_NOOIL);
  EXPECT_EQ(missing, 500);
  EXPECT_EQ(logic.upLevel(building(20201), missing), RESULT_FAIL) << "no next level";
  EXPECT_EQ(logic.removeBuilding(building(20501), missing), RESULT_FAIL) << "no obstacle";
  EXPECT_THAT(takeRequests(), IsEmpty());
  EXPECT_EQ(logic.myInfo.gold, 2000);
  EXPECT_EQ(logic.myInfo.oil, 2000);

  // Takes the last free builder, so the upgrade after it fails for that reason.
  build(10101);
  EXPECT_EQ(logic.upLevel(building(20501), missing), RESULT_NOWORKER);
}

TEST_F(Construction, TheOfferedNextWallIsNeitherAWallNorABusyBuilder) {
  start();
  ASSERT_EQ(logic.buildBuilding(place(10301), missing), RESULT_OK);
  // Paying for a wall offers the next one at once: eight starter buildings, the paid wall and the
  // offered one make ten.
  ASSERT_EQ(logic.myBuildings.size(), 10u);
  logic.refurbishBaseInfo();
  EXPECT_EQ(logic.buildingNums.count(BUILDING_WALL), 1);
  EXPECT_EQ(logic.myInfo.busyWorkers, 0);

  // Buys walls until none is offered any more. The ASSERT also ends the loop on a refusal, which
  // would otherwise leave the same wall current for ever.
  while (Building* next = PlayerScene::getSingleton()->curBuilding)
    ASSERT_EQ(logic.buildBuilding(*next, missing), RESULT_OK);
  EXPECT_EQ(logic.buildingNums.count(BUILDING_WALL), 5) << "the town hall's limit";
  EXPECT_EQ(logic.myInfo.gold, 1750);
}

TEST_F(Construction, EachHutCostsTwiceTheLast) {
  start();
  build(20201);
  EXPECT_EQ(logic.myInfo.gem, 0);
  EXPECT_EQ(logic.myInfo.workerNums, 3);
  EXPECT_EQ(logic.buildBuilding(place(20201, 70, 30), missing), RESULT_NOGEM);
  // The first hut used up the gems, so what is missing is the whole price of the second.
  EXPECT_EQ(missing, 1000);
}

TEST_F(Construction, AnUpgradeKeepsTheOldCapacityUntilGemsFinishIt) {
  start();
  ASSERT_EQ(logic.upLevel(building(20601), missing), RESULT_OK);
  // The record takes the id of the next level as soon as the upgrade starts, although the capacity
  // is still that of the old one.
  Building& treasury = building(20602);
  EXPECT_EQ(PlayerScene::getSingleton()->curBuilding, &treasury);
  EXPECT_EQ(logic.myInfo.oil, 1250);
  EXPECT_EQ(logic.myInfo.maxGold, 3000);
  EXPECT_EQ(logic.countCurBuildingGem(), 2);

  // One gem short of the price: the upgrade must go on, with a message box and no gems taken.
  logic.myInfo.gem = 1;
  EXPECT_FALSE(logic.fastBuilding(treasury));
  EXPECT_EQ(takeBox(), MESSAGE_NO_GEM);

  logic.myInfo.gem = 2;
  EXPECT_TRUE(logic.fastBuilding(treasury));
  EXPECT_EQ(logic.myInfo.gem, 0);
  EXPECT_EQ(logic.myInfo.maxGold, 11000);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl3 ctrl=7&x=31&y=31&bid=20601&curtime=1800000000",
                                          "buildingctrl3 ctrl=8&x=31&y=31&lasttime=600&curtime=1800000000"));
  EXPECT_TRUE(logic.canRequireAchievementAward(ACHIEVEMENT_GOLD_STORAGE));
}

TEST_F(Construction, TheBuilderWhoIsDoneFirstIsOfferedForGems) {
  // The longer job comes first in the base, so simply taking the first busy builder would give the
  // wrong building.
  start(starterBase({{10102, 70, 20, BUILDSTATE_UPGRADING, 590}, {10101, 70, 30, BUILDSTATE_BUILDING, 50}}));
  int gems = 0;
  EXPECT_EQ(logic.countFastBuildingGem(gems), &building(10101));
  EXPECT_EQ(gems, 1);
}

TEST_F(Construction, CancellingRefundsHalf) {
  start();
  logic.upLevel(building(20601), missing);
  takeRequests();
  logic.cancelBuild(building(20602));
  // The upgrade cost 750, of which 375 come back.
  EXPECT_EQ(logic.myInfo.oil, 2000 - 375);
  EXPECT_EQ(building(20601).record->state, BUILDSTATE_NORMAL);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl3 ctrl=16&x=31&y=31&bid=20602"));

  // Giving up a new building removes it altogether, whereas a cancelled upgrade returns to its old
  // level. The two cases also send different requests.
  logic.cancelBuild(build(10101));
  EXPECT_EQ(logic.myInfo.gold, 2000 - 100);
  EXPECT_EQ(logic.myInfo.busyWorkers, 0);
  EXPECT_EQ(logic.findBuilding(70, 20), nullptr);
  EXPECT_THAT(takeRequests(), Contains("buildingctrl3 ctrl=9&x=71&y=21&bid=10101&curtime=1800000000"));
}

// The server produces up to the moment of an upgrade, keeps that while it runs or is given up, and goes on from there.
TEST_F(Construction, ACollectorKeepsWhatItMadeThroughAnUpgradeOrItsCancel) {
  start();
  logic.myInfo.gem = 100;
  passSeconds(300);
  ASSERT_EQ(logic.upLevel(building(20501), missing), RESULT_OK);
  passSeconds(10);
  logic.cancelBuild(building(20502));
  // The 10 seconds of the cancelled upgrade do not count; with them it would be 31.
  EXPECT_EQ(building(20501).countRes(), 30) << "300 s at 360 an hour";
  ASSERT_EQ(logic.upLevel(building(20501), missing), RESULT_OK);
  ASSERT_TRUE(logic.fastBuilding(building(20502)));
  passSeconds(100);

  takeRequests();
  const int gold = logic.myInfo.gold;
  logic.harvest(building(20502));
  // Time is kept, not the amount: 300 s from before the upgrades and 100 s after make 400 s, all
  // paid at the new rate, 400 * 720 / 3600 = 80. Keeping the 30 already made would give only 50.
  EXPECT_EQ(logic.myInfo.gold, gold + 80) << "400 s at 720 an hour";
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("restime=400")));
}

class TownHallUpgradeAcrossALogin : public Construction {
 protected:
  // The town hall arrives with the id of level 2 while its upgrade still has 10 seconds to run, so
  // the level in force cannot be read from the id alone.
  TownHallUpgradeAcrossALogin() { start({{20102, 40, 40, BUILDSTATE_UPGRADING, 10}, {20201, 20, 20}}); }
};

TEST_F(TownHallUpgradeAcrossALogin, EndsAtItsOwnLevel) {
  EXPECT_EQ(logic.buildingNums.level, 1);
  passSeconds(10);
  EXPECT_EQ(logic.buildingNums.level, 2);
  EXPECT_EQ(logic.myTownhallLevel, 2);
  EXPECT_EQ(engine::preferences().getInt("LastTownHallLevel"), 2);
  EXPECT_TRUE(logic.shopTip3 && engine::preferences().getBool("shopTips3"));
}

TEST_F(TownHallUpgradeAcrossALogin, CanBeGivenUp) {
  logic.cancelBuild(building(20102));
  EXPECT_EQ(logic.myTownhallLevel, 1);
}

TEST_F(Construction, UnfinishedBarracksAndCampsGetQueuesOfTheirOwn) {
  start({{20101, 40, 40},
         {30201, 20, 20, BUILDSTATE_BUILDING, 5},
         {30202, 30, 20},
         {30101, 60, 60, BUILDSTATE_BUILDING, 5},
         {30102, 60, 20}});
  // An unfinished barracks has no queue. The finished 30202 takes index 0 although it comes later
  // in the base, and 30201 gets index 1 when it is done.
  EXPECT_EQ(building(30201).record->barrackIndex, -1);
  EXPECT_EQ(logic.troopSpaceMax, 30);

  passSeconds(5);
  EXPECT_EQ(building(30201).record->barrackIndex, 1);
  EXPECT_EQ(logic.myBarracks.at(0).maxNums, 25);
  EXPECT_EQ(logic.myBarracks.at(1).maxNums, 20);
  EXPECT_EQ(building(30101).record->troophousingIndex, 1);
  // The finished camp gives 30 places and the new one adds 20.
  EXPECT_EQ(logic.troopSpaceMax, 50);
}

TEST_F(Construction, OnlyTheFirstAltarCreatesAHero) {
  start(starterBase({{30601, 70, 20, BUILDSTATE_BUILDING, 1}}));
  passSeconds(1);
  HeroInfo& hero = HeroMgr::getSingleton()->myHero;
  EXPECT_EQ(hero.hp, 1000);
  EXPECT_EQ(HeroMgr::getSingleton()->getEquSkill(0), 1000101);
  EXPECT_THAT(takeRequests(), Contains("heroctrl2 ctrl=1&heroid=30101"));

  // A different hero id makes it visible if completing the altar again were to create the hero
  // anew.
  hero.heroid = 30102;
  logic.onBuildingComplete(building(30601));
  EXPECT_EQ(hero.heroid, 30102);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Construction, ObstaclesGoAtOnceOrAfterTheirTimeOrForGems) {
  // The two equal obstacles let one be cleared by time and the other with gems; once the first is
  // gone, the lookup by id finds the second.
  start(starterBase({{90007, 70, 20}, {90001, 70, 30}, {90001, 70, 40}}));
  EXPECT_EQ(logic.removeBuilding(building(90007), missing), RESULT_OK);
  EXPECT_EQ(logic.myInfo.gold, 1950);
  EXPECT_EQ(logic.findBuilding(70, 20), nullptr);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl3 ctrl=9&x=71&y=21&bid=90007&curtime=1800000000"));

  EXPECT_EQ(logic.removeBuilding(building(90001), missing), RESULT_OK);
  EXPECT_EQ(logic.myInfo.busyWorkers, 1);
  passSeconds(60);
  EXPECT_EQ(logic.findBuilding(70, 30), nullptr);

  logic.removeBuilding(building(90001), missing);
  EXPECT_TRUE(logic.fastBuilding(building(90001)));
  // Only the eight starter buildings remain, and logic and scene must agree on that. All three
  // ways of clearing count for the achievement.
  EXPECT_EQ(logic.myBuildings.size(), 8u);
  EXPECT_EQ(PlayerScene::getSingleton()->buildings.size(), 8u);
  EXPECT_EQ(logic.myInfo.busyWorkers, 0);
  EXPECT_EQ(logic.getAchievementVal(ACHIEVEMENT_OBSTACLES), 3);
}

}  // namespace
}  // namespace kesh
