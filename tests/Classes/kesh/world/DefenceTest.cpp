/*
 * Puts a single defence or trap on an enemy base, sets motionless attackers at chosen distances
 * and steps the building by hand, to check whom it picks, when it fires and what the hit costs.
 * Because the tests call the building's own step, time passes for it only as far as they say;
 * projectiles and animations need the scene to play on before losses can be read. Tables of cases
 * show a fresh base for each row, so no target, reload or buff carries over from the one before.
 */
#include "WorldTest.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/world/buildings/Building_Cannon.h"
#include "kesh/world/buildings/Building_Tower.h"
#include "kesh/world/buildings/Building_Trap.h"

namespace kesh {
namespace {

constexpr int kCannon = 10101;
constexpr int kTower = 10201;
constexpr int kMortar = 10401;
constexpr int kBallista = 10601;
constexpr int kLens = 10801;
constexpr int kBomb = 50101;
constexpr int kSpring = 50201;
constexpr int kRocket = 50301;
constexpr int kBigBomb = 50401;

// Troops and buildings are numbered separately: 10401 is the giant here and the mortar above. The
// giant walks and the dragon flies, which decides who can aim at them.
constexpr int kGiant = 10401;
constexpr int kDragon = 10901;
constexpr int kHero = 30101;

/// One defence or trap, and attackers that stand still.
class Lone : public WorldTest {
 protected:
  // Replaces the whole base by one building at a fixed cell and returns it as the wanted kind.
  // References from an earlier call belong to the base that was shown before, so read their
  // results before calling this again.
  template <class Kind>
  Kind& build(int id, BuildingState state = BUILDSTATE_NORMAL) {
    showOther(GAMEMODE_REALATTACK, {{id, 41, 41, state}});
    return at<Kind>({41, 41});
  }

  // The distance is in cells along the x axis and counts from the building's centre cell, not from
  // the corner cell it is placed by. Ranges in the tables can therefore be compared with it
  // directly.
  Person& addAttackerAt(int troopId, int distance) {
    return addAttacker(troopId, at({41, 41}).getCenterCell() + Cell{distance, 0});
  }

  static int lossOf(const Person& unit) { return unit.getMaxHP() - unit.getHP(); }
};

using Defence = Lone;

TEST_F(Defence, OnlyTheFourDefenceClassesCountAsDefences) {
  const std::pair<int, bool> cases[] = {{kCannon, true}, {kTower, true}, {kMortar, true}, {kBallista, true},
                                        {kLens, true},   {kBomb, false}, {10301, false},  {30601, false},
                                        {30201, false},  {20101, false}};
  // The barracks and the hall, 30201 and 20101, are not in this list; they come with the starter
  // base.
  open(starterBase({{kCannon, 71, 71},
                    {kTower, 71, 61},
                    {kMortar, 71, 51},
                    {kBallista, 61, 71},
                    {kLens, 61, 61},
                    {kBomb, 61, 51},
                    {10301, 51, 71},
                    {30601, 51, 61}}));
  for (const auto& [id, defence] : cases) EXPECT_EQ(building(id).isAttackBuilding(), defence) << id;
}

TEST_F(Defence, AimsAtItsOwnLayersWithinItsRanges) {
  // The rows sit on both sides of each limit. The mortar also has an inner one: a giant at 6 is
  // too close, 7 to 22 is fine and 23 is too far.
  const struct {
    int defence, troop, distance;
    bool aims;
  } cases[] = {
      {kCannon, kGiant, 0, true},     {kCannon, kGiant, 18, true},     {kCannon, kGiant, 19, false},
      {kCannon, kDragon, 5, false},   {kMortar, kGiant, 6, false},     {kMortar, kGiant, 7, true},
      {kMortar, kGiant, 22, true},    {kMortar, kGiant, 23, false},    {kMortar, kDragon, 10, false},
      {kBallista, kDragon, 20, true}, {kBallista, kDragon, 21, false}, {kBallista, kGiant, 5, false},
      {kTower, kGiant, 20, true},     {kTower, kDragon, 20, true},     {kTower, kGiant, 21, false},
      {kLens, kGiant, 14, true},      {kLens, kDragon, 14, true},      {kLens, kDragon, 15, false},
  };
  for (const auto& [id, troop, distance, aims] : cases) {
    SCOPED_TRACE(::testing::Message() << id << " against " << troop << " at " << distance);
    auto& defence = build<Building_Attack>(id);
    const Person& unit = addAttackerAt(troop, distance);
    defence.onProc(kFrameMs);
    EXPECT_EQ(defence.attackTarget, aims ? &unit : nullptr);
    // The tower picks a target like the others but launches nothing itself here, as the shooting
    // is left to its archers.
    EXPECT_EQ(base.projectiles.size(), aims && id != kTower ? 1u : 0u);
  }
}

// A flyer at 12 wins over a walker at 3, so the layer counts before the distance. A closer dragon
// does not take over while the first can still be aimed at; hiding, death and leaving the range
// each end the hold, and the next best target follows, down to none.
TEST_F(Defence, PrefersWhatFliesAndKeepsItsTargetUntilItIsLost) {
  auto& lens = build<Building_Attack>(kLens);
  Person& giant = addAttackerAt(kGiant, 3);
  Person& far = addAttackerAt(kDragon, 12);
  lens.onProc(kFrameMs);
  EXPECT_EQ(lens.attackTarget, &far);

  Person& near = addAttackerAt(kDragon, 2);
  lens.onProc(kFrameMs);
  EXPECT_EQ(lens.attackTarget, &far);
  far.addBuff(BUFF_HIDDEN, 1, 1000);
  lens.onProc(kFrameMs);
  EXPECT_EQ(lens.attackTarget, &near);
  near.chgHP(-5000, false, false);
  lens.onProc(kFrameMs);
  EXPECT_EQ(lens.attackTarget, &giant);
  giant.setLogicPos(5, 5);
  lens.onProc(kFrameMs);
  EXPECT_EQ(lens.attackTarget, nullptr);
}

TEST_F(Defence, FiresAtOnceAndThenAtThePaceOfItsRowWhateverItsBuffs) {
  auto& cannon = build<Building_Attack>(kCannon);
  // The buff must not alter the rhythm of one shot per 1000 ms. Four steps of reload pass after
  // the shot at 1000, the five hidden ones do not count, and the remaining six run from 2000 to
  // 2500.
  cannon.addBuff(BUFF_ATTACK_INTERVAL_RATE, -5000, 100000);
  Person& giant = addAttackerAt(kGiant, 10);
  std::vector<int> shots;
  for (int now = 0; now <= 3000; now += 100) {
    // The reload stands still while there is nobody to shoot at.
    giant.addBuff(BUFF_HIDDEN, now >= 1500 && now < 2000, 1);
    cannon.onProc(100);
    if (base.projectiles.size() > shots.size()) shots.push_back(now);
  }
  EXPECT_THAT(shots, ElementsAre(0, 1000, 2500));
  play(1);
  EXPECT_EQ(lossOf(giant), 3 * 5);
}

TEST_F(Defence, AShellHurtsAllAroundItsTargetAndABoltOnlyTheTarget) {
  auto& mortar = build<Building_Attack>(kMortar);
  const Person& target = addAttackerAt(kGiant, 10);
  const Person& neighbour = addAttackerAt(kGiant, 11);
  const Person& bystander = addAttackerAt(kGiant, 12);
  mortar.onProc(kFrameMs);
  play(3);
  // The shell does full damage on its target, half one cell away and nothing at two.
  EXPECT_THAT((std::array{lossOf(target), lossOf(neighbour), lossOf(bystander)}), ElementsAre(20, 10, 0));

  auto& ballista = build<Building_Attack>(kBallista);
  const Person& first = addAttackerAt(kDragon, 10);
  // Both dragons share one cell, so a bolt with any spread would hurt the second as well.
  const Person& second = addAttackerAt(kDragon, 10);
  ballista.onProc(kFrameMs);
  play(1);
  EXPECT_THAT((std::array{lossOf(first), lossOf(second)}), ElementsAre(80, 0));
}

TEST_F(Defence, InTheOtherArtSetEveryKindFiresItselfTheTowerToo) {
  content.write("ResConfig.plist", "<plist><dict><key>RES_TYPE</key><string>1</string></dict></plist>");
  const std::pair<int, int> damageOfAShot[] = {
      {kCannon, 10}, {kTower, 10}, {kMortar, 20}, {kBallista, 80}, {kLens, 15}};
  for (const auto& [id, damage] : damageOfAShot) {
    auto& defence = build<Building>(id);
    // The ballista ignores walkers, so it gets a dragon to shoot at.
    const Person& unit = addAttackerAt(id == kBallista ? kDragon : kGiant, 10);
    defence.onProc(kFrameMs);
    play(3);
    EXPECT_EQ(lossOf(unit), damage) << id;
  }
}

TEST_F(Defence, HoldsItsFireWhileUpgradedDestroyedOrVisited) {
  build<Building>(kCannon, BUILDSTATE_UPGRADING);
  addAttackerAt(kGiant, 5);
  at({41, 41}).onProc(kFrameMs);
  EXPECT_THAT(base.projectiles, IsEmpty());

  auto& cannon = build<Building>(kCannon);
  addAttackerAt(kGiant, 5);
  logic.gameMode = GAMEMODE_VISIT;
  cannon.onProc(kFrameMs);
  // The mode goes back to a real attack before the cannon is destroyed; otherwise the visit alone
  // would explain why it stays quiet.
  logic.gameMode = GAMEMODE_REALATTACK;
  cannon.chgHP(-1000, false, false);
  cannon.onProc(kFrameMs);
  EXPECT_THAT(base.projectiles, IsEmpty());
}

TEST_F(Defence, ACannonTurnsToItsTarget) {
  auto& cannon = build<Building_Cannon>(kCannon);
  // Twelve directions of 30 degrees each: 0 points to negative x, 3 to positive y, 6 to positive x
  // and 9 to negative y. The border lies 15 degrees off, so 26 across to 100 up (14.6 degrees) is
  // still 3, while 27 (15.1 degrees) is 4.
  const struct {
    int dx, dy, direction;
  } cases[] = {{0, 100, 3},      {26, 100, 3},    {27, 100, 4},   {100, 100, 5},  {100, 0, 6},
               {100, -10, 6},    {100, -99, 7},   {100, -100, 8}, {0, -100, 9},   {-1, -100, 9},
               {-100, -100, 10}, {-100, -50, 11}, {-100, 0, 0},   {-100, 100, 1}, {-50, 100, 2}};
  for (const auto& [dx, dy, direction] : cases) {
    EXPECT_EQ(cannon.countDirExWithScreenPos(500, 500, 500 + dx, 500 + dy), direction) << dx << ", " << dy;
  }

  // A step along the cells' x axis runs left and down on the screen, hence direction 11, the same
  // as for (-100, -50) above.
  addAttackerAt(kGiant, 10);
  cannon.onProc(kFrameMs);
  EXPECT_EQ(cannon.barrelDir, 11);
  EXPECT_TRUE(cannon.barrelSprite->isFlipX());
  play(1);
  EXPECT_EQ(shownImage(cannon.barrelSprite), "cannon1_2_9");
}

TEST_F(Defence, ATowersArchersShareItsDamageAndTargetAndFallWithIt) {
  // Seven soldiers are asked for but three archers appear. They split the damage of 100 in whole
  // numbers, so each takes 33 and the giant loses 99.
  support::amendBuildings("ID,soldierNumsTower,Damage,soldierX3\n10201,7,100,25");
  auto& tower = build<Building_Tower>(kTower);
  // A copy, because the tower empties its own list when it falls and the archers still have to be
  // checked afterwards.
  const std::vector<Person*> archers = tower.archers;
  ASSERT_EQ(archers.size(), 3u);
  EXPECT_EQ(archers[2]->towerOffset, engine::Point(25, 0));

  const Person& giant = addAttackerAt(kGiant, 10);
  for (int i = 0; i < 50; ++i) {
    tower.onProc(kFrameMs);
    for (Person* archer : archers) archer->onProc(kFrameMs);
    frame();
  }
  play(1);
  EXPECT_EQ(lossOf(giant), 3 * 33);

  tower.chgHP(-1000, false, false);
  for (const Person* archer : archers) EXPECT_TRUE(archer->isReleased());
  EXPECT_THAT(tower.archers, IsEmpty());
}

TEST_F(Defence, TheAltarLetsTheHeroOutOnce) {
  HeroInfo& defender = HeroMgr::getSingleton()->otherHero;
  auto& altar = build<Building>(30601);
  defender.heroid = kHero;
  defender.hp = defender.maxhp = 1000;
  altar.onProc(kFrameMs);
  altar.onProc(kFrameMs);
  EXPECT_EQ(base.sideLists[kDefenders].size(), 1u);
}

TEST_F(Defence, RangesShowAroundTheMiddleOfTheSelectedOneEvenWithoutAGroundTile) {
  open({{kMortar, 41, 41}, {kBomb, 21, 21}});
  auto& mortar = at<Building_Attack>({41, 41});
  auto& bomb = at<Building_Trap>({21, 21});
  ASSERT_EQ(mortar.tileSprite, nullptr);
  // The offsets are three times and once (56, 42), so the circle is centred by the size of the
  // building, with no ground tile to measure from.
  EXPECT_EQ(mortar.rangeCircle->getPosition(), mortar.getScenePt() + engine::Point(168, 126));
  EXPECT_EQ(bomb.rangeCircle->getPosition(), bomb.getScenePt() + engine::Point(56, 42));

  tapCell({39, 39});
  EXPECT_EQ(shownImage(mortar.minRangeCircle), "area_red");
  tapCell({21, 21});
  EXPECT_EQ(shownImage(mortar.rangeCircle), "");
  EXPECT_EQ(shownImage(bomb.rangeCircle), "area_white");
}

using Trap = Lone;

TEST_F(Trap, IsSetOffByItsOwnLayerWithinItsReach) {
  const struct {
    int trap, troop, distance;
    bool triggers;
  } cases[] = {
      {kBomb, kGiant, 2, true},    {kBomb, kGiant, 3, false},    {kBomb, kDragon, 0, false},
      {kSpring, kGiant, 2, true},  {kSpring, kGiant, 3, false},  {kSpring, kDragon, 0, false},
      {kRocket, kDragon, 4, true}, {kRocket, kDragon, 5, false}, {kRocket, kGiant, 0, false},
      {kBigBomb, kGiant, 4, true}, {kBigBomb, kGiant, 5, false},
  };
  for (const auto& [id, troop, distance, triggers] : cases) {
    auto& trap = build<Building_Trap>(id);
    EXPECT_FALSE(trap.bodySprite->isVisible());
    addAttackerAt(troop, distance);
    trap.onProc(kFrameMs);
    EXPECT_EQ(trap.bodySprite->isVisible(), triggers) << id << " against " << troop << " at " << distance;
  }
}

// The first step lights the fuse and the bomb goes off on the 32nd after it. The giant that lit it
// has left and loses nothing, while the dragon, which could not have lit it, loses 20. The blast
// also reaches a cell further than the trigger, and the 100 later steps must not hurt anyone
// again.
TEST_F(Trap, ExplodesOnceAfterItsFuseOnWhoeverIsThereByThen) {
  auto& bomb = build<Building_Trap>(kBomb);
  Person& runner = addAttackerAt(kGiant, 1);
  bomb.onProc(kFrameMs);
  runner.setLogicPos(5, 5);
  const Person& near = addAttackerAt(kDragon, 1);
  const Person& middle = addAttackerAt(kGiant, 2);
  const Person& edge = addAttackerAt(kGiant, 3);
  for (int i = 0; i < 31; ++i) bomb.onProc(kFrameMs);
  EXPECT_FALSE(bomb.spent);
  bomb.onProc(kFrameMs);
  EXPECT_TRUE(bomb.spent);

  for (int i = 0; i < 100; ++i) bomb.onProc(kFrameMs);
  EXPECT_THAT((std::array{lossOf(runner), lossOf(near), lossOf(middle), lossOf(edge)}), ElementsAre(0, 20, 10, 5));
  EXPECT_FALSE(bomb.bodySprite->isVisible());
}

TEST_F(Trap, OnlyTheFirstSpringThrowsAndOnlyTroopsOnFoot) {
  // Adds a second spring row with damage of its own. Only 50201 throws the giant; 50202 hurts
  // instead, and even the dragon loses 30.
  support::amendBuildings("ID,BuildingType,BuildingWidth,Hitpoints,AttackRange,Damage\n50202,9,1,1,100,30");
  for (const int id : {kSpring, kSpring + 1}) {
    auto& spring = build<Building_Trap>(id);
    const Person& giant = addAttackerAt(kGiant, 1);
    const Person& dragon = addAttackerAt(kDragon, 1);
    const Person& hero = addAttackerAt(kHero, 1);
    spring.onProc(kFrameMs);
    spring.onProc(500);
    EXPECT_EQ(giant.state == PersonState::Flip, id == kSpring);
    EXPECT_EQ(lossOf(dragon), id == kSpring ? 0 : 30);
    EXPECT_TRUE(dragon.isAlive() && hero.isAlive());
  }
}

}  // namespace
}  // namespace kesh
