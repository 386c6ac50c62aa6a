/*
 * Checks what becomes of saved records when a base is shown, cleared, shown again or changed by an
 * upgrade. A test fills the login data or the records of another player, lets the scene build
 * itself from them and then reads the buildings, units and requests that result. Data that the
 * scene reads while it is built has to be in place before open(), showBase() or onInitOther()
 * runs.
 */
#include "WorldTest.h"
#include "engine/scene/Label.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"

namespace kesh {
namespace {

using Loading = WorldTest;

TEST_F(Loading, PassesOverBadRecordsAndKeepsTheRest) {
  // The id 77701 is unknown, two cannons lie off the map, and the one at (39, 39) overlaps the
  // town hall. The owner keeps the overlapping one; in a battle it is dropped.
  const Plots plots = {{20101, 41, 41}, {77701, 11, 11}, {10101, 84, 11},
                       {10101, 11, -1}, {10101, 39, 39}, {20201, 61, 61}};
  open(plots);
  ASSERT_EQ(base.buildings.size(), 3u);
  EXPECT_EQ(at({39, 39}).placeState, PLACESTATE_MOVING) << "the owner can still move it off the town hall";
  EXPECT_EQ(at({61, 61}).placeState, PLACESTATE_PLACED);
  EXPECT_EQ(base.curBuilding, nullptr);

  showOther(GAMEMODE_REALATTACK, plots);
  ASSERT_EQ(base.buildings.size(), 2u);
  // The town hall takes index 1 and the overlapping cannon 2. The unknown and off-map records take
  // none, so logged indexes stay in step with the records.
  EXPECT_EQ(at({61, 61}).battleIndex, 3) << "the dropped cannon has used up an index";
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Loading, ShowsTimersOnlyToTheOwner) {
  const Plots plots = starterBase({{10102, 71, 71, BUILDSTATE_UPGRADING, 90}});
  open(plots);
  EXPECT_TRUE(building(10102).isFenceVisible());
  EXPECT_EQ(building(10102).timeTotal, 600);
  EXPECT_EQ(building(10102).timeLabel->getString(), "1m 30s");

  showOther(GAMEMODE_VISIT, plots);
  EXPECT_TRUE(building(10102).isFenceVisible());
  EXPECT_EQ(building(10102).timeLabel, nullptr);
}

TEST_F(Loading, PeoplesTheOwnBase) {
  HeroMgr::getSingleton()->myHero.heroid = 30101;
  login({{20103, 41, 41}, {30601, 61, 61}, {30101, 21, 21}, {30201, 31, 21}});
  // The soldiers have to be there before showBase(), which turns them into units on the field.
  // Three fighters and the hero make four defenders.
  logic.myTroophousings.begin()->second.soldiers = {{10101, 3, 1}, {10401, 1, 5}};
  showBase();

  EXPECT_EQ(base.sideLists[kVillagers].size(), 8u);
  ASSERT_NE(base.hero, nullptr);
  EXPECT_EQ(base.hero->getCell(), (Cell{61, 61}));
  ASSERT_EQ(base.sideLists[kDefenders].size(), 4u) << "the barracks cannot train the giant";
  for (const auto& unit : base.sideLists[kDefenders]) {
    EXPECT_TRUE(unit.get() == base.hero || building(30101).isIn(unit->getLogicX(), unit->getLogicY(), false));
  }

  base.clearNormalSoldier();
  EXPECT_EQ(base.sideLists[kDefenders].size(), 1u);
}

TEST_F(Loading, AnEmptyCollectorGoesOnProducingAfterTheWayHome) {
  open();
  base.clearScene();
  base.onGoHome();
  passSeconds(100);
  // The collector yields one unit in ten seconds here, so 100 seconds give 10.
  EXPECT_EQ(building(20501).countRes(), 10);
}

TEST_F(Loading, EmptyingTheSceneLeavesNothingBehind) {
  open({});
  base.clearScene();
  // An emptied base without buildings gives the number of nodes that belong to the scene itself,
  // against which the later count is held.
  const std::size_t bare = base.worldNode->getChildren().size();

  showOther(GAMEMODE_REALATTACK,
            joined(starterBase({{10201, 71, 71}, {10401, 71, 21}, {50101, 71, 41}, {30501, 71, 51}}),
                   wallRun({5, 5}, {2, 0}, 4)));
  addAttacker(10401, {60, 21});
  building(10401).onProc(kFrameMs);
  building(20601).chgHP(-1000, true, false);
  building(20401).shootOil(3);
  // The shot must still be in flight when the scene is cleared, or its removal would go untested.
  ASSERT_EQ(base.projectiles.size(), 1u);

  base.clearScene();
  play(1);
  EXPECT_EQ(base.worldNode->getChildren().size(), bare);
  EXPECT_THAT(base.buildingBatch->getChildren(), IsEmpty());
  EXPECT_THAT(base.effectBatch->getChildren(), IsEmpty());
  EXPECT_EQ(base.isWall(5, 5), nullptr);
}

TEST_F(Loading, ANewLevelTakesOverTheOldBuildingsRoles) {
  support::amendBuildings("ID,BuildingType,BuildingWidth,Hitpoints\n30602,13,3,300");
  open(starterBase({{30601, 71, 71}, {30501, 71, 51}}));
  const auto raise = [this](int id) {
    UserBuildingInfo* record = building(id).record;
    // The building is looked up by its old id first; from here on the record already names the
    // next level, which onUpdateBuilding reads.
    ++record->bid;
    return base.onUpdateBuilding(record);
  };

  GuideMgr::getSingleton()->targetBuilding = &building(20101);
  const Building* hall = raise(20101);
  EXPECT_EQ(GuideMgr::getSingleton()->targetBuilding, hall);
  EXPECT_EQ(base.townHall, hall);
  EXPECT_EQ(base.curBuilding, hall);
  EXPECT_EQ(hall->buildingId, 20102);
  const Building* altar = raise(30601);
  EXPECT_EQ(base.heroAltar, altar);
  const Building* mine = raise(20501);
  EXPECT_THAT(base.collectors, ElementsAre(mine));

  base.onRemoveBuilding(building(30501).record);
  EXPECT_EQ(base.clanCastle, nullptr);
  // The table ends at 30602, so this update has nothing to build. The old altar is gone all the
  // same, and heroAltar must not go on pointing to it.
  EXPECT_EQ(raise(30602), nullptr) << "there is no third level";
  EXPECT_EQ(base.heroAltar, nullptr);
}

TEST_F(Loading, ACampaignStageOffersTheLootThatIsLeft) {
  open();
  support::installTable(*EnvMapMgr::getSingleton(), "id,name,gold,oil\n1,Outpost,900,900");
  logic.envStageId = EnvMapMgr::getSingleton()->getEnvStageId(0);
  EnvStageInfo& stage = *EnvMapMgr::getSingleton()->getEnvStageInfo(logic.envStageId);
  // The table grants 900 of each, so 300 and 200 can only come from what the stage has left.
  stage.gold = 300;
  stage.oil = 200;
  logic.clearOtherScene();
  logic.pvpFight = LogicInfo::kCampaignFight;
  base.onInitOther();
  EXPECT_EQ(logic.otherInfo.gold, 300);
  EXPECT_EQ(logic.otherInfo.maxOil, 200);
}

}  // namespace
}  // namespace kesh
