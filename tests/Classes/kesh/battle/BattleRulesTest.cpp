/*
 * Plays short battles on small made-up bases and checks the rules of fighting: where touches drop
 * troops, how targets and walls are chosen, how damage and shots land, and how a battle ends. In
 * each test beginAttack comes before any drop, touch or shot, since these act on the world it sets
 * up. A test then reads the outcome at once or lets time pass with play, frame or playUntil.
 * Outcomes show in hit points, the side lists, the projectiles and the records of logic.fightLog.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "kesh/battle/Projectile2.h"
#include "kesh/battle/SkillInfo.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/world/buildings/Building_Wall.h"
#include "support/BattleRig.h"

namespace kesh {
namespace {

using support::DefendedBase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr int kFighter = 10101;
constexpr int kKnight = 11001;
constexpr int kDragon = 10901;
constexpr int kHut = 20201;
constexpr int kWall = 10301;
constexpr int kTower = 10201;
constexpr int kHero = 30101;

const DefendedBase kLoneHut{{{kHut, {41, 41}}}};

class BattleRules : public support::BattleTest {
 protected:
  // Takes the way of a finger: the cell's scene position is scaled and shifted by the world node
  // into screen pixels, which the scene has to turn back into a cell.
  void touchCell(Cell cell) {
    const engine::Point pixel = PlayerScene::countScenePos(cell) + engine::Point(28, 21);
    const engine::Point screen = world.worldNode->getPosition() + pixel * world.getScale();
    world.onDropSoldier2Attack(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  /// An arrow of 30 damage that starts that many pixels to the left of where it will arrive, at 600 pixels a second.
  Projectile2& shoot(BaseObj& target, int distance, Shot shot = {}) {
    const engine::Point aim = target.getAttackPos() + engine::Point(28, 21);
    shot.image = "jian01";
    shot.x = static_cast<int>(aim.x) - distance;
    shot.y = static_cast<int>(aim.y);
    shot.target = &target;
    shot.speed = 600;
    shot.damage = 30;
    world.addProjectile2(shot);
    // Refers into world.projectiles, so it may be read only while the shot is still listed there.
    return *world.projectiles.back();
  }

  const std::vector<std::unique_ptr<Person>>& attackers = world.sideLists[kAttackers];
};

TEST_F(BattleRules, ATouchDropsTheChosenTroopNearbyButNeverBesideABuilding) {
  beginAttack(kLoneHut);
  logic.fightSoldiers = {{kFighter, 100}};
  touchCell({10, 10});
  EXPECT_THAT(attackers, IsEmpty()) << "no troop is chosen";

  // The hut covers 38 to 41, and no troop lands on 35 to 42.
  logic.setSoldier2Fight(kFighter);
  touchCell({35, 40});
  EXPECT_THAT(attackers, IsEmpty());
  std::set<int> columns;
  // A touch scatters its troop over three columns. If they are equally likely, 60 touches miss one
  // with a chance far below one in a billion, and the stock of 100 outlasts them.
  for (int i = 0; i < 60; ++i) {
    touchCell({34, 40});
    // The drop's record is the last but one by now; its param1 and param2 hold the cell where the
    // troop really landed.
    const FightCtrl logged = logic.fightLog.ctrlRecords().last(2).front();
    ASSERT_EQ(attackers.back()->getCell(), (Cell{logged.param1, logged.param2}));
    columns.insert(logged.param1);
  }
  EXPECT_THAT(columns, ElementsAre(32, 33, 34));
}

TEST_F(BattleRules, ClanTroopsLeaveTheCastleOneATouch) {
  beginAttack(kLoneHut, 1);
  ClanTroopsData& castle = ClanMgr::getSingleton()->myCastleTroops;
  castle.soldiers = {{7, kKnight}, {8, kFighter}};
  castle.count = 2;
  logic.setClanSoldier2Fight();
  // One touch more than the castle has troops: the third must drop nothing.
  for (int i = 0; i < 3; ++i) touchCell({10, 10});

  ASSERT_THAT(attackers, SizeIs(2));
  EXPECT_EQ(attackers[0]->typeId, kKnight);
  EXPECT_EQ(attackers[1]->typeId, kFighter);
  EXPECT_EQ(castle.count, 0) << "or the battle would wait for them to the end";
  EXPECT_EQ(logic.fightSoldierTotal, 1);
}

TEST_F(BattleRules, ABuildingInTheOwnAreaIsWorthLessThanTenCellsMore) {
  // From (20, 39) the walled-in hut's centre is 11 cells away.
  for (const auto& [outsideHut, preferred] : {std::pair{Cell{23, 21}, true}, {Cell{23, 19}, false}}) {
    DefendedBase base{support::wallRing({27, 33}, {39, 47})};
    base.sites.insert(base.sites.end(), {{kHut, {33, 41}}, {kHut, outsideHut}});
    beginAttack(base);
    Cell attackCell;
    const Building* chosen = world.findNearAttackBuildingEx(drop(kFighter, {20, 39}), attackCell);
    // A hut's centre lies two cells below its placing cell on both axes. For (23, 21) that is (21,
    // 19), 20.02 cells off and 9.02 further than the walled-in hut, so it is still preferred. For
    // (23, 19) it is (21, 17), 22.02 cells off and 11.02 further, so the walled-in hut wins.
    EXPECT_EQ(chosen->getCell(), preferred ? outsideHut : (Cell{33, 41}));
  }
}

TEST_F(BattleRules, UnitsSpreadOverTheRimOfTheirTarget) {
  beginAttack(kLoneHut);
  // All start on one cell, so different path ends can come only from the spreading. The paths
  // exist right after the drop, before any frame has run.
  for (int i = 0; i < 12; ++i) drop(kFighter, {10, 40});
  std::set<std::pair<int, int>> ends;
  for (const auto& unit : attackers) ends.insert({unit->path.back().x, unit->path.back().y});
  EXPECT_THAT(ends, SizeIs(12));
  EXPECT_EQ(attackers.front()->path.back(), (Cell{38, 40}));
}

TEST_F(BattleRules, OnlyAStandingWallOfALongRunBetweenTheEndsBlocksALine) {
  DefendedBase base = kLoneHut;
  // Walls stand two cells apart: y from 11 to 19 makes a run of five, which lets a line pass, and
  // 11 to 21 below a run of six, which blocks it.
  for (int y = 11; y <= 19; y += 2) base.sites.push_back({kWall, {11, y}});
  for (int y = 11; y <= 21; y += 2) base.sites.push_back({kWall, {21, y}});
  beginAttack(base);
  Building& wall = buildingAt({21, 15});

  EXPECT_FALSE(world.hasWall({5, 15}, {15, 15}, nullptr)) << "a run of five";
  EXPECT_TRUE(world.hasWall({15, 15}, {25, 15}, nullptr));
  EXPECT_FALSE(world.hasWall({15, 15}, {19, 15}, nullptr));
  // The third argument exempts the wall where the line crosses the run; its neighbours alone do
  // not block.
  EXPECT_FALSE(world.hasWall({15, 15}, {25, 15}, &wall));
  wall.chgHP(-1000, false, false);
  EXPECT_FALSE(world.hasWall({15, 15}, {25, 15}, nullptr));
}

TEST_F(BattleRules, JustOffTheGridAUnitIsInNoAreaAndCanWalkToNoWall) {
  // A straight run of seven walls; only the middle one leads on into three walls both ways.
  DefendedBase base = kLoneHut;
  for (int y = 11; y <= 23; y += 2) base.sites.push_back({kWall, {11, y}});
  beginAttack(base);
  Person& unit = drop(kFighter, {5, 5});
  const auto& end = static_cast<const Building_Wall&>(buildingAt({11, 11}));
  // Column 0 is the first of the grid and -1 lies just off it. The search starts from this cell,
  // not from the unit's own.
  for (const auto& [from, reachable] : {std::pair{Cell{0, 11}, true}, {Cell{-1, 11}, false}}) {
    SCOPED_TRACE(from.x);
    Cell attackCell;
    const Building* chosen = world.findNearAttackBuilding(unit, attackCell, from, TargetClass::TargetWall);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getCell(), (Cell{11, 17})) << "no nearer wall counts as one of the own area";
    EXPECT_EQ(world.canAttackWall(from, end), reachable);
  }
}

TEST_F(BattleRules, ADefenceAimsAtTheNearestUnitOfItsLayerInWholeCells) {
  beginAttack(kLoneHut);
  // Seen from (10, 10) these three stand 5.83, 5 and 2 cells away. The first two both count as 5,
  // and among equals the one dropped first is taken, so the order of these lines matters.
  const Person* first = &drop(kFighter, {15, 13});
  const Person* asNear = &drop(kFighter, {15, 10});
  const Person* near = &drop(kFighter, {12, 10});
  // Dropped ten columns off, the dragon is still found with a range of 5 but not with 4, so its
  // distance cannot be read from this cell as for ground units.
  const Person* flying = &drop(kDragon, {20, 10});

  EXPECT_EQ(world.findNearPerson(10, 10, 0, 5, AimFilter::Ground, kAttackers), near);
  EXPECT_EQ(world.findNearPerson(10, 10, 3, 5, AimFilter::Ground, kAttackers), first) << "5.8 cells count as 5";
  EXPECT_EQ(world.findNearPerson(10, 10, 0, 5, AimFilter::AirFirst, kAttackers), flying);
  // With no flyer in range AirFirst falls back to ground units, while Air finds nobody.
  EXPECT_EQ(world.findNearPerson(10, 10, 0, 4, AimFilter::AirFirst, kAttackers), near);
  EXPECT_EQ(world.findNearPerson(10, 10, 0, 4, AimFilter::Air, kAttackers), nullptr);
  attackers.front()->addBuff(BUFF_HIDDEN, 1, 1000);
  EXPECT_EQ(world.findNearPerson(10, 10, 3, 5, AimFilter::Ground, kAttackers), asNear);
}

TEST_F(BattleRules, AreaDamageWeakensInStepsAndSparesBuildingsWhenAimedAtAttackers) {
  beginAttack(kLoneHut);
  for (int distance = 4; distance <= 9; ++distance) drop(distance == 6 ? kDragon : kKnight, {39 - distance, 39});
  world.procAOE(39, 39, 101, 8, kAttackers, false, 0, false);

  std::vector<int> damage;
  for (const auto& unit : attackers) damage.push_back(unit->getMaxHP() - unit->getHP());
  // With a radius of 8 the unit at 4 cells takes all 101, those at 5 and 6 take 101 / 2 = 50,
  // those at 7 and 8 take 101 / 4 = 25, and the one at 9 nothing. The odd 101 shows that fractions
  // are dropped, and the dragon at 6 that flyers follow the same steps.
  EXPECT_THAT(damage, ElementsAre(101, 50, 50, 25, 25, 0));
  // The hut stands on the centre of the blast, so it was spared for its side and not for its
  // distance.
  EXPECT_EQ(buildingAt({41, 41}).getHP(), 250);
}

TEST_F(BattleRules, ADeathIsLoggedOnceAndATombNeedsAFreeTile) {
  beginAttack(kLoneHut);
  for (const Cell cell : {Cell{10, 10}, Cell{11, 11}, Cell{40, 40}}) {
    Person& unit = drop(kFighter, cell);
    // A fighter has 40 hit points: the first blow kills, and the second strikes a dead unit, which
    // must add no record.
    unit.chgHP(-40, false, false);
    unit.chgHP(-40, false, false);
  }
  EXPECT_EQ(std::ranges::count(logic.fightLog.ctrlRecords(), FightCtrlKind::KillAtkSoldier, &FightCtrl::kind), 3);
  // The tomb at (10, 10) leaves no room for one at (11, 11), and (40, 40) lies on the hut.
  EXPECT_THAT(world.tombs, SizeIs(1));
}

TEST_F(BattleRules, AShotHitsOnceOnArrivalAndSticksForItsTime) {
  beginAttack(kLoneHut);
  Building& hut = buildingAt({41, 41});
  // At 600 pixels a second a frame covers 10: after 29 frames the arrow has flown 290 of its 295
  // pixels, and the 30th brings it in.
  const Projectile2& arrow = shoot(hut, 295, {.endImage = "jian01_end", .endTime = 0.5f});
  play(29 * kFrame);
  EXPECT_EQ(hut.getHP(), 250);
  EXPECT_EQ(arrow.getRotation(), 90);

  frame();
  EXPECT_EQ(hut.getHP(), 220);
  EXPECT_EQ(arrow.getFrame()->getName(), "jian01_end.png");
  play(0.4f);
  EXPECT_THAT(world.projectiles, SizeIs(1));
  play(0.2f);
  EXPECT_THAT(world.projectiles, IsEmpty());
  EXPECT_EQ(hut.getHP(), 220);
}

TEST_F(BattleRules, AShotIsHiddenBelow100PixelsAndArcsFrom500) {
  beginAttack(kLoneHut);
  Building& hut = buildingAt({41, 41});
  EXPECT_FALSE(shoot(hut, 99).isVisible());
  const Projectile2& straight = shoot(hut, 499, {.arcHeight = 1});
  const Projectile2& arced = shoot(hut, 600, {.arcHeight = 1});
  const engine::Point start = arced.getPosition();
  play(0.5f);

  EXPECT_EQ(straight.getPositionY(), start.y);
  // 600 pixels take 1 s, so this is half the flight, where a cubic Bezier curve weighs each inner
  // point by 3/8 and its end by 1/8. The inner points' offsets add up to 180 across and 600 up,
  // which gives 67.5 + 75 = 142.5 and 225 pixels.
  EXPECT_NEAR(arced.getPositionX() - start.x, 0.375 * 180 + 0.125 * 600, 0.1);
  EXPECT_NEAR(arced.getPositionY() - start.y, 0.375 * 600, 0.1);
}

TEST_F(BattleRules, AShotInFlightHitsNothingOnceTheBattleOrItsTargetIsGone) {
  beginAttack({{{kHut, {41, 41}}, {kHut, {21, 21}}}});
  // The radius reaches the other hut, so a blast in spite of the missing target would show in that
  // hut's hit points.
  shoot(buildingAt({21, 21}), 60, {.areaDamage = true, .areaSide = kDefenders, .areaRadius = 99});
  world.deleteBuilding(&buildingAt({21, 21}));
  play(1);

  shoot(buildingAt({41, 41}), 60);
  world.onWarEnd();
  play(1);
  EXPECT_EQ(buildingAt({41, 41}).getHP(), 250);
}

// The battle form takes 17 ms off the time at every step of 1/60 s: 10588 steps leave 4 ms, and the next ends it.
TEST_F(BattleRules, TheTimeEndsTheBattleAfterTheFightingOfItsLastStepAndBeforeItsShotsLand) {
  beginAttack(kLoneHut);
  Building& hut = buildingAt({41, 41});
  // The time left falls from 38 to 21 ms, the first value within 34, so exactly one more step
  // leaves 4.
  ASSERT_TRUE(playUntil([&] { return world.battleTimeLeft() <= 2 * 17; }, 180));
  shoot(hut, 5);
  frame();
  EXPECT_EQ(world.battleTimeLeft(), 4);
  EXPECT_EQ(hut.getHP(), 220);

  shoot(hut, 5);
  frame();
  EXPECT_TRUE(logic.fightStopped);
  EXPECT_EQ(hut.getHP(), 220);
  EXPECT_EQ(logic.fightLog.ctrlRecords().back().kind, FightCtrlKind::EndFight);
  // The records' clock counts steps at their true length: 10589 steps of 1/60 s are 176483 ms,
  // less than the 180 s that the form has counted down.
  EXPECT_EQ(logic.fightLog.ctrlRecords().back().time, 176483);
}

TEST_F(BattleRules, ABuildingThatFallsAfterTheEndCountsForNothing) {
  beginAttack(kLoneHut);
  logic.onStopAttack(false);
  const int records = logic.fightLog.ctrlNums;
  Building& hut = buildingAt({41, 41});
  hut.chgHP(-hut.getHP(), false, false);
  EXPECT_TRUE(hut.isEmptyHP());
  EXPECT_EQ(logic.fightScore.destroyNums, 0);
  EXPECT_EQ(logic.fightStars, 0);
  EXPECT_EQ(logic.fightLog.ctrlNums, records);
}

// The log ends with its end record: what a cast that was on its way still fells or kills, and what is done once the
// battle is over, are in no battle's record, nor does the defender lose a troop to it.
TEST_F(BattleRules, NothingIsWrittenIntoTheLogAfterItsEnd) {
  const DefendedBase base{{{kHut, {41, 41}}, {kTower, {20, 20}}}};
  // Set anew in each round. The last case captures it by reference, so it kills that round's guard
  // although the table is built before the loop.
  Person* guard = nullptr;
  const auto fellTower = [this] {
    Building& tower = buildingAt({20, 20});
    tower.chgHP(-tower.getHP(), false, false);
  };
  const auto quake = [this] {
    // One hit point is left so that the quake, landing after the end, is sure to fell the tower.
    buildingAt({20, 20}).setHP(1);
    world.useHeroSkill(makeId(SKILL_QUAKE, 1));
  };
  const struct {
    const char* late;
    std::function<void()> beforeTheEnd;
    std::function<void()> afterIt;
    bool towerFalls = false;
  } cases[] = {
      {"a tower falls with its archer", {}, fellTower, true},
      {"a cast felling a tower lands", quake, {}, true},
      {"the hero casts", {}, [this] { world.useHeroSkill(makeId(SKILL_QUAKE, 1)); }},
      {"an attacker dies", {}, [this] { attackers.front()->chgHP(-100000, false, true); }},
      {"a defender dies", {}, [&] { guard->chgHP(-100000, false, true); }},
  };
  for (const auto& [late, beforeTheEnd, afterIt, towerFalls] : cases) {
    beginAttack(base);
    drop(kFighter, {3, 3});
    drop(kHero, {14, 14});
    guard = world.addPerson(kFighter, 30, 39, PersonState::Normal, kDefenders);
    if (beforeTheEnd) beforeTheEnd();
    logic.onStopAttack(false);
    const std::string log = logic.fightLog.get();
    if (afterIt) afterIt();
    play(1);
    EXPECT_EQ(logic.fightLog.get(), log) << late;
    EXPECT_EQ(logic.fightLog.ctrlRecords().back().kind, FightCtrlKind::EndFight) << late;
    // Proves that the late fall did happen, so an unchanged log is not just a sign that nothing
    // fell.
    EXPECT_EQ(buildingAt({20, 20}).isEmptyHP(), towerFalls) << late;
    EXPECT_THAT(logic.deadDefenceSoldiers, IsEmpty()) << late;
  }
}

}  // namespace
}  // namespace kesh
