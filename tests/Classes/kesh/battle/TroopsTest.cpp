/*
 * Drops troops beside small bases and plays frames until something observable happens: a hit, a
 * death, a change of target or the end of the battle. The rig owns the world and its clock, and
 * the tests hold references to the units and buildings in it. Table amendments come before
 * beginAttack. Damage is read as the gap between maximum and current hit points, timing as a count
 * of frames at 60 a second. Some tests set positions, flags or budgets by hand to reach a state
 * that play would seldom give.
 */
#include <gmock/gmock.h>

#include <array>

#include "kesh/battle/Geometry.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/state/HeroMgr.h"
#include "support/BattleRig.h"
#include "support/Tables.h"

namespace kesh {
namespace {

using support::DefendedBase;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::Le;

constexpr int kFighter = 10101;
constexpr int kArcher = 10201;
constexpr int kLooter = 10301;
constexpr int kGiant = 10401;
constexpr int kWallBomber = 10501;
constexpr int kAirBomber = 10601;
constexpr int kMage = 10701;
constexpr int kHealer = 10801;
constexpr int kDragon = 10901;
constexpr int kKnight = 11001;
constexpr int kHero = 30101;

constexpr Cell kHut{21, 41};
constexpr Cell kMine{37, 41};
constexpr Cell kCannon{53, 41};
constexpr Cell kWest{3, 39};

/// Seen from kWest: a hut, behind it a mine, and behind that a cannon.
const DefendedBase kStreet{{{20201, kHut}, {20501, kMine}, {10101, kCannon}}};

/// A building in the middle of a closed ring of walls.
DefendedBase walledIn(int buildingId) {
  // The ring runs from (27, 27) to (53, 53), and the building is added after the walls.
  DefendedBase base{support::wallRing({27, 27}, {53, 53})};
  base.sites.push_back({buildingId, {43, 43}});
  return base;
}

class Troops : public support::BattleTest {
 protected:
  // The asterisk row applies to every building, so nothing shoots back and the attackers' timing
  // stays undisturbed.
  static void disarmDefences() { support::amendBuildings("ID,Damage\n*,0"); }
  static int damageOf(const BaseObj& object) { return object.getMaxHP() - object.getHP(); }

  /// The frames until the object's hit points next change.
  int framesToNextHit(const BaseObj& object) {
    // The condition is checked once before the first frame is played, so counting from -1 makes
    // that check frame 0.
    int frames = -1;
    EXPECT_TRUE(playUntil([&, before = object.getHP()] { return ++frames, object.getHP() != before; }));
    return frames;
  }

  Person& defender(int index = 0) const { return *world.sideLists[kDefenders].at(index); }
};

TEST_F(Troops, EachKindGoesForItsFavouriteAndStrikesFromItsOwnRange) {
  const struct {
    int troop;
    Cell victim;
    int blow;
    int leastDistance;
    int mostDistance;
  } cases[] = {
      {kFighter, kHut, 10, 1, 2},  {kArcher, kHut, 8, 8, 11},       {kLooter, kMine, 20, 2, 3},
      {kGiant, kCannon, 10, 2, 3}, {kAirBomber, kCannon, 25, 0, 0}, {kMage, kHut, 50, 7, 10},
      {kDragon, kHut, 100, 8, 8},  {kKnight, kHut, 200, 1, 2},      {kHero, kHut, 100, 1, 2},
  };
  disarmDefences();
  for (const auto& [troop, victimCell, blow, leastDistance, mostDistance] : cases) {
    SCOPED_TRACE(troop);
    beginAttack(kStreet);
    const Person& unit = drop(troop, kWest);
    const Building& victim = buildingAt(victimCell);
    // Only waits for the first hit, since the frames until then include the walk. The next call
    // measures the interval between two blows.
    framesToNextHit(victim);
    EXPECT_EQ(damageOf(victim), blow);
    EXPECT_THAT(wholeDistance(unit.getCell(), victim.getCenterCell()), AllOf(Ge(leastDistance), Le(mostDistance)));
    EXPECT_THAT(framesToNextHit(victim), AllOf(Ge(60), Le(61))) << "a second, in frames of 1/60 s";
    // The sum over all three buildings equals two blows, so neither a bystander nor a splash took
    // any damage.
    EXPECT_EQ(damageOf(buildingAt(kHut)) + damageOf(buildingAt(kMine)) + damageOf(buildingAt(kCannon)), 2 * blow);
  }
}

TEST_F(Troops, TroopsWithAFavouriteMoveOnToTheRestAndWinTheBattle) {
  const DefendedBase undefended{{{20201, kHut}, {20501, kMine}}};
  disarmDefences();
  // At 20 hit points a building falls quickly, so a whole battle fits into the wait.
  support::amendBuildings("ID,Hitpoints\n*,20");
  for (const DefendedBase* base : {&kStreet, &undefended}) {
    // On the base without a cannon the giant and the air bomber find no favourite from the start,
    // whereas the looter runs out of mines midway.
    for (const int troop : {kLooter, kGiant, kAirBomber}) {
      SCOPED_TRACE(testing::Message() << troop << (base == &kStreet ? " after the cannon" : " without a defence"));
      beginAttack(*base);
      const Person& unit = drop(troop, kWest);
      EXPECT_TRUE(playUntil([&] { return logic.fightStopped; }));
      EXPECT_EQ(logic.fightStars, 3);
      EXPECT_EQ(unit.flag, PersonFlag::Won);
    }
  }
}

TEST_F(Troops, AStepTakesWholeFramesWhetherStraightOrDiagonal) {
  for (const Cell start : {Cell{3, 78}, Cell{3, 3}}) {
    beginAttack({{{20201, {81, 81}}}});
    const Person& unit = drop(kFighter, start);
    // Counting starts on arrival at column 4, so the time before the first step is left out. Ten
    // columns then take 180 frames, along the edge as well as across the diagonal.
    ASSERT_TRUE(playUntil([&] { return unit.getLogicX() == 4; }));
    int frames = -1;
    ASSERT_TRUE(playUntil([&] { return ++frames, unit.getLogicX() == 14; }));
    EXPECT_EQ(frames, 10 * 18) << "300 ms is 18 frames";
  }
}

TEST_F(Troops, AFighterBreaksOneWallOnItsWayAndADragonNone) {
  support::amendBuildings("ID,Hitpoints\n*,30");
  // Walls and hut have 30 hit points each, so one breach is enough for the fighter, while the
  // dragon flies over.
  for (const auto& [troop, walls] : {std::pair{kFighter, 1}, {kDragon, 0}}) {
    beginAttack(walledIn(20201));
    drop(troop, kWest);
    ASSERT_TRUE(playUntil([&] { return logic.fightStopped; }));
    EXPECT_EQ(logic.warParam.wall, walls);
  }
}

TEST_F(Troops, AWallBomberTearsAGapAndDiesInIt) {
  beginAttack(walledIn(20201));
  const Person& bomber = drop(kWallBomber, kWest);
  // Copied before the explosion, because the bomber and its target are gone afterwards.
  const Cell aim = bomber.target->getCell();
  ASSERT_TRUE(playUntil([&] { return bomber.isReleased(); }));

  std::vector<int> damage;
  for (int offset = 0; offset <= 6; offset += 2) damage.push_back(damageOf(buildingAt(aim + Cell{0, offset})));
  // Walls stand two cells apart along the ring: the aimed one and its neighbour take 400, the next
  // 100, the one after that nothing.
  EXPECT_THAT(damage, ElementsAre(400, 400, 100, 0));
  EXPECT_EQ(logic.warParam.wall, 3);
  // Outside and inside of the ring count as one area once the gap is open, so paths may lead
  // through it.
  EXPECT_EQ(world.getAreaIndex(0, 0), world.getAreaIndex(30, 30));
  EXPECT_THAT(world.astar.destMap.cells(), ::testing::Each(Le(0))) << "the dead claim no cell";
}

TEST_F(Troops, AMagesShotSplashesOverDefendersThatStandTogether) {
  beginAttack(kStreet);
  drop(kMage, {3, 10});
  for (const int x : {9, 10, 11}) world.addPerson(kKnight, x, 10, PersonState::Normal, kDefenders);
  // The first knight takes the full 50, the one a cell away a quarter of it, 12.5 cut to 12, and
  // the one two cells away nothing.
  framesToNextHit(defender(0));
  EXPECT_THAT((std::array{damageOf(defender(0)), damageOf(defender(1)), damageOf(defender(2))}),
              ElementsAre(50, 12, 0));
}

TEST_F(Troops, AHealerFollowsTheWoundedAndMendsThoseAroundThem) {
  disarmDefences();
  beginAttack(kStreet);
  Person& unhurt = drop(kFighter, {3, 10});
  Person& giant = drop(kGiant, kWest);
  Person& dragon = drop(kDragon, kWest);
  giant.chgHP(-100, false, false);
  dragon.chgHP(-100, false, false);
  const Person& healer = drop(kHealer, unhurt.getCell());
  // The unhurt fighter shares the healer's cell, so the choice depends on wounds and not on
  // distance alone.
  EXPECT_EQ(healer.target, &giant);

  framesToNextHit(giant);
  EXPECT_EQ(damageOf(giant), 70);
  EXPECT_THAT(framesToNextHit(giant), Le(31)) << "the idle frames of 480 ms heal too";
  ASSERT_TRUE(playUntil([&] { return giant.isFullHp(); }));
  // Heals of 30 bring the loss from 100 to 70, 40 and 10, and the last one stops at the maximum
  // instead of passing it.
  EXPECT_EQ(giant.getHP(), 300);
  EXPECT_EQ(damageOf(dragon), 100) << "flying units are not healed";
}

TEST_F(Troops, TheBattleEndsWhenOnlyHealersAreLeft) {
  beginAttack(kStreet, 2);
  Person& fighter = drop(kFighter, kWest);
  drop(kHealer, kWest);
  play(1);
  ASSERT_FALSE(logic.fightStopped);
  // The healer is still alive here. A single frame must be enough to notice that no one who can
  // fight remains.
  fighter.chgHP(-1000, false, false);
  frame();
  EXPECT_TRUE(logic.fightStopped);
}

TEST_F(Troops, ATowersArcherShootsWithTheTowersDamageAndFallsWithIt) {
  beginAttack({{{10201, kHut}, {20201, {81, 81}}}});
  const Person& giant = drop(kGiant, kWest);
  framesToNextHit(giant);
  // An archer on foot deals 8, as the first test shows, so the 10 comes from the tower's own row.
  EXPECT_EQ(damageOf(giant), 10);
  EXPECT_EQ(giant.target, &buildingAt(kHut)) << "nobody goes for a unit on a tower";

  buildingAt(kHut).chgHP(-1000, false, false);
  EXPECT_TRUE(defender().isReleased());
  // The archer goes down with its building and is not entered among the lost defence soldiers.
  EXPECT_THAT(logic.deadDefenceSoldiers, ::testing::IsEmpty());
}

TEST_F(Troops, TheDefendingHeroWaitsForItsGuardRangeThenJumpsTheWall) {
  DefendedBase base = walledIn(30601);
  base.heroId = kHero;
  beginAttack(base);
  Person& guard = defender();
  Person& archer = drop(kArcher, {22, 43});
  // Steps of two hours keep the archer from walking into the guarded range by itself.
  archer.stepMs = 7'200'000;
  play(2);
  EXPECT_EQ(guard.target, nullptr) << "it guards 10 tiles";

  // One cell nearer is enough to wake the hero. It leaves the ring by jumping, so no wall may be
  // lost.
  archer.setLogicPos(23, 43);
  EXPECT_TRUE(playUntil([&] { return guard.state == PersonState::Jump; }));
  EXPECT_TRUE(playUntil([&] { return archer.isReleased(); }));
  EXPECT_EQ(logic.warParam.wall, 0);
}

TEST_F(Troops, ADefenderInSightButBehindWallsHoldsNobodyUp) {
  beginAttack(walledIn(20201));
  Person& camper = *world.addPerson(kFighter, 30, 39, PersonState::Normal, kDefenders);
  for (int i = 0; i < 8; ++i) drop(kFighter, {15, 39});

  EXPECT_TRUE(playUntil([&] { return camper.isReleased(); }));
  EXPECT_THAT(logic.deadDefenceSoldiers, ElementsAre(kFighter));
  // Eight fighters that each logged a change in every frame would reach 200 after 25 frames.
  EXPECT_LT(logic.fightLog.ctrlNums, 200) << "nobody changes its mind in every frame";
}

TEST_F(Troops, ADefenderInTheOpenIsNoticedEvenWhenTheFramesSearchesAreSpent) {
  beginAttack(kStreet);
  Person& fighter = drop(kFighter, kWest);
  play(0.5f);
  const Person* enemy = world.addPerson(kKnight, 3, 25, PersonState::Normal, kDefenders);
  // Leaves no path search for the fighter. It is then driven directly for 16 ms, since a whole
  // frame would bring new searches.
  world.pathBudget = -5;
  fighter.onProc(16);
  EXPECT_EQ(fighter.target, enemy);
}

TEST_F(Troops, OnlyTheOwnHerosWoundsAreReportedAsItsLoss) {
  beginAttack({{{30601, kMine}}, kHero});
  drop(kHero, kWest).chgHP(-120, false, false);
  defender().chgHP(-500, false, false);
  // The guard's loss of 500 must not be added to the own hero's 120.
  EXPECT_EQ(HeroMgr::getSingleton()->herohpoff, 120);
  EXPECT_FALSE(world.isHeroDie());

  world.hero->chgHP(-5000, false, false);
  // The reported loss stops at the hero's 1000 hit points, however large the blow.
  EXPECT_EQ(HeroMgr::getSingleton()->herohpoff, 1000);
  EXPECT_TRUE(world.isHeroDie());
}

TEST_F(Troops, ADefendingHeroWithoutARowStaysAway) {
  beginAttack({{{30601, kMine}}, 39999});
  // No table row exists for this id, so the hero counts as out and no defender is created.
  EXPECT_TRUE(world.defenceHeroOut);
  EXPECT_THAT(world.sideLists[kDefenders], ::testing::IsEmpty());
}

TEST_F(Troops, AThrownUnitIsDeadAtOnceAndBuriedASecondLater) {
  beginAttack(kStreet);
  const Person& giant = drop(kGiant, {5, 11});
  const Person& hero = drop(kHero, {5, 11});
  const Person& dragon = drop(kDragon, {5, 11});
  world.procFlip(5, 11, 2, kAttackers, 0, 0);
  EXPECT_TRUE(giant.isEmptyHP());
  // Heroes and flying units on the same cell are spared by the throw.
  EXPECT_FALSE(hero.isEmptyHP() || dragon.isEmptyHP());

  // Plays 59 frames, so the burial has to fall exactly on the 60th.
  play(1 - kFrame);
  EXPECT_FALSE(giant.isReleased());
  frame();
  EXPECT_TRUE(giant.isReleased());
  ASSERT_EQ(world.tombs.size(), 1u);
  // The tomb lies on even cells: (5, 11) is rounded down to (4, 10).
  EXPECT_EQ((Cell{world.tombs[0].x, world.tombs[0].y}), (Cell{4, 10}));
}

TEST_F(Troops, ThreeUnitsSearchInAFrameAndTheRestWait) {
  beginAttack(kStreet);
  for (int i = 0; i < 7; ++i) drop(kFighter, kWest);
  play(1);
  // All seven ask for a new target at once. With three searches a frame, 4 are left waiting, then
  // 1, then none.
  for (const auto& unit : world.sideLists[kAttackers]) unit->flag = PersonFlag::Retarget;

  std::vector<long> waiting;
  for (int i = 0; i < 3; ++i) {
    frame();
    waiting.push_back(std::ranges::count(world.sideLists[kAttackers], PersonFlag::Retarget, &Person::flag));
  }
  EXPECT_THAT(waiting, ElementsAre(4, 1, 0));
}

TEST_F(Troops, ARowWithoutSpeedStillCrawls) {
  support::amendTroops("ID,Speed\n10101,0");
  beginAttack(kStreet);
  const Person& unit = drop(kFighter, kWest);
  // Eight seconds are enough for one step of 7.2 s but not for the second, which would end at 14.4
  // s.
  play(8);
  EXPECT_EQ(wholeDistance(unit.getCell(), kWest), 1) << "a step of 7.2 s";
}

class AlternativeArt : public support::BattleTest {
 protected:
  AlternativeArt() : BattleTest(1) {}
};

TEST_F(AlternativeArt, AFighterStopsAsSoonAsItIsInRangeAndTiltsTowardItsTarget) {
  beginAttack(kStreet);
  Person& fighter = drop(kFighter, kWest);
  const Person& archer = drop(kArcher, {3, 30});
  ASSERT_TRUE(playUntil([&] { return !world.projectiles.empty() && archer.state == PersonState::Attack; }));
  EXPECT_EQ(world.projectiles.front()->getFrame()->getName(), "jian03.png");
  ASSERT_TRUE(playUntil([&] { return fighter.state == PersonState::Attack; }));
  EXPECT_EQ(fighter.getCell(), (Cell{15, 39})) << "the hut's width from its centre";

  for (const auto& [way, tilt] : {std::pair{engine::Point(99, 99), 15}, {{99, 0}, 0}, {{-99, -99}, 15}, {{0, -9}, 0}}) {
    // The unit is turned to face the way first, then tilted. Both diagonals give the same 15
    // degrees, and straight ways give none.
    fighter.chgDir(fighter.countDirWithScreenPos({}, way));
    fighter.fixRotation({}, way);
    EXPECT_NEAR(fighter.sprite->getRotation(), tilt, 0.01) << way.x << ", " << way.y;
  }
}

}  // namespace
}  // namespace kesh
