/*
 * Casts hero skills in small simulated battles and reads the outcome from hit points, buff slots,
 * displayed nodes and the fight log. The fixture begins an attack on one hall, and tests that need
 * other buildings call beginAttack again. Table amendments for buildings come before beginAttack.
 * A cast works in two stages, an immediate pose and log entry, then a delayed effect, so the tests
 * count frames between them. Battle, skill table and own hero are reached through shared objects,
 * which the training tests also use to set levels and gems.
 */
#include "kesh/battle/SkillMgr.h"

#include <gmock/gmock.h>

#include "kesh/battle/Geometry.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/state/HeroMgr.h"
#include "support/BattleRig.h"
#include "support/Tables.h"

namespace kesh {
namespace {

constexpr int kFighter = 10101;
constexpr int kArcher = 10201;
constexpr int kHero = 30101;
constexpr Cell kHall{41, 41};
constexpr Cell kAtTheHall{34, 38};
constexpr Cell kFarAway{3, 3};

/// The skills' numbers are those of the rig's table: most last 4 s and take effect 200 ms after the cast.
class Skills : public support::BattleTest {
 protected:
  Skills() {
    // With this many hit points the hall outlasts the blows of these tests, so each loss can be
    // read as an exact difference.
    support::amendBuildings("ID,Hitpoints\n20101,100000");
    beginAttack({{{20101, kHall}}});
  }

  void cast(SkillKind kind) {
    world.useHeroSkill(makeId(kind, 1));
    // The effect lands on the 12th frame, so 13 frames leave it in force with one frame to spare.
    play(13 * kFrame);
  }

  /// By how much the object's hit points next change.
  int nextChange(const BaseObj& object) {
    const int before = object.getHP();
    EXPECT_TRUE(playUntil([&] { return object.getHP() != before; }));
    return object.getHP() - before;
  }

  /// A unit that stays where it is dropped.
  Person& post(int troopId, Cell cell) {
    Person& unit = drop(troopId, cell);
    // A step of 7,200,000 ms takes two hours, so the unit never completes one during a test. It
    // can still be moved with setLogicPos.
    unit.stepMs = 7'200'000;
    return unit;
  }

  static bool shows(const engine::Node* node, std::string_view effect) {
    return AniObjMgr::getSingleton()->findAniObj(node, effect) != nullptr;
  }

  SkillMgr& skills = *SkillMgr::getSingleton();
  HeroInfo& ownHero = HeroMgr::getSingleton()->myHero;
};

TEST_F(Skills, ACastIsLoggedAndShownAtOnceAndWorksAfterItsDelay) {
  // No hero is on the field yet, so this cast must do nothing. Neither it nor the unknown id below
  // may reach the log, which is why the count further down is 1.
  world.useHeroSkill(1000401);
  Person& hero = post(kHero, kFarAway);
  play(1);
  world.useHeroSkill(1009901);
  EXPECT_EQ(hero.state, PersonState::Walk);

  world.useHeroSkill(1000401);
  EXPECT_EQ(hero.state, PersonState::Skill);
  EXPECT_TRUE(shows(hero.baseNode, "cast"));
  EXPECT_EQ(std::ranges::count(logic.fightLog.ctrlRecords(), FightCtrlKind::UseSkill, &FightCtrl::kind), 1);
  // The delay of 200 ms is 12 frames of 1/60 s.
  play(11 * kFrame);
  EXPECT_EQ(hero.buffs[BUFF_DAMAGE].value, 0);
  frame();
  EXPECT_EQ(hero.buffs[BUFF_DAMAGE].value, 15);
  EXPECT_TRUE(shows(hero.baseNode, "aura"));

  play(4.3f);
  EXPECT_EQ(hero.state, PersonState::Walk);
  EXPECT_FALSE(shows(hero.baseNode, "aura"));
}

TEST_F(Skills, RegenerationHealsAlliesUpToTenCellsAway) {
  post(kHero, {10, 10});
  // Seen from the hero at (10, 10) this is 6 and 8 cells off, a distance of exactly 10. The next
  // unit is 10 and 1 off, about 10.05, and just misses the healing.
  Person& inside = post(kFighter, {16, 18});
  Person& outside = post(kFighter, {20, 11});
  inside.setHP(1);
  outside.setHP(1);
  cast(SKILL_REGENERATE);
  play(6);
  EXPECT_EQ(inside.getHP(), 21);
  EXPECT_EQ(outside.getHP(), 1);
}

TEST_F(Skills, ThreeOfThemMakeBlowsHeavier) {
  const Building& hall = buildingAt(kHall);
  drop(kHero, kAtTheHall);
  for (const auto& [kind, blow] : {std::pair{SKILL_DAMAGE, 115}, {SKILL_ATTACK_INTERVAL, 150}, {SKILL_SIEGE, 150}}) {
    // Five seconds outlast the previous skill's 4, so every round starts from the plain blow of
    // 100.
    play(5);
    EXPECT_EQ(nextChange(hall), -100) << kind;
    cast(kind);
    EXPECT_EQ(nextChange(hall), -blow) << kind;
  }
}

TEST_F(Skills, SiegeTurnsTheHeroOnTheDefences) {
  beginAttack({{{20101, kHall}, {10101, {71, 71}}}});
  // The hall is much nearer to this corner than the building at (71, 71), so only the skill
  // explains the change of target.
  const Person& hero = drop(kHero, kFarAway);
  cast(SKILL_SIEGE);
  EXPECT_TRUE(playUntil([&] { return hero.target == &buildingAt({71, 71}); }, 8));
}

TEST_F(Skills, ArmourAndStealthBluntACannon) {
  support::amendBuildings("ID,Hitpoints\n10101,100000");
  beginAttack({{{10101, kHall}}});
  const Person& hero = drop(kHero, kAtTheHall);
  EXPECT_EQ(nextChange(hero), -10);
  cast(SKILL_ARMOUR);
  EXPECT_EQ(nextChange(hero), -4);

  cast(SKILL_STEALTH);
  // Read after the cast has taken effect, so a hit during the delay does not count against the
  // stealth.
  const int hidden = hero.getHP();
  play(4);
  EXPECT_EQ(hero.getHP(), hidden);
  // The full 10 instead of 4 shows that the armour has run out as well.
  EXPECT_EQ(nextChange(hero), -10);
}

TEST_F(Skills, SpeedHalvesAStep) {
  post(kHero, kFarAway);
  const Person& fighter = drop(kFighter, kFarAway);
  // The 13 frames of the cast are too few for a whole step of 18, so all 20 cells fall under the
  // skill.
  cast(SKILL_SPEED);
  play(3);
  EXPECT_EQ(fighter.getLogicX() - kFarAway.x, 20) << "180 frames at 9 a step, where it took 18";
}

TEST_F(Skills, AStrikeNeedsTheTargetInRangeButPoisonDoesNot) {
  const Building& hall = buildingAt(kHall);
  Person& hero = post(kHero, kFarAway);
  play(1);
  cast(SKILL_STRIKE);
  EXPECT_EQ(hall.getHP(), 100000);
  cast(SKILL_POISON);
  EXPECT_TRUE(shows(hall.baseNode, "aura"));
  play(6);
  // The poison takes 28 in all over its 4 s, although the hero stands out of range for the strike.
  EXPECT_EQ(hall.getHP(), 100000 - 4 * 7);

  hero.setLogicPos(kAtTheHall.x, kAtTheHall.y);
  cast(SKILL_STRIKE);
  EXPECT_EQ(hall.getHP(), 100000 - 4 * 7 - 70);
}

TEST_F(Skills, AQuakeShakesEveryBuildingWithinTenCells) {
  beginAttack({{{20201, {21, 11}}, {10301, {11, 17}}, {20201, {11, 23}}}});
  post(kHero, {11, 11});
  cast(SKILL_QUAKE);
  // This kind of building has 250 hit points, as the untouched one below shows, so the quake took
  // 60.
  EXPECT_EQ(buildingAt({21, 11}).getHP(), 190);
  EXPECT_EQ(buildingAt({11, 17}).getHP(), 240);
  EXPECT_EQ(buildingAt({11, 23}).getHP(), 250);
}

TEST_F(Skills, VigourLendsHitPointsForItsTime) {
  const Person& hero = post(kHero, kFarAway);
  cast(SKILL_VIGOUR);
  EXPECT_EQ(hero.getHP(), 1300);
  play(5);
  // The 300 lent points are taken back at the end and the hero is left with its own 1000.
  EXPECT_EQ(hero.getHP(), 1000);
}

TEST_F(Skills, RangeLetsOnlyShootersOpenFireSooner) {
  post(kHero, {6, 37});
  const Person& fighter = post(kFighter, {17, 37});
  // It starts 20 cells from (37, 37), one more than the 19 it can shoot with the bonus, so it has
  // to walk a little first.
  const Person& archer = drop(kArcher, {17, 37});
  cast(SKILL_RANGE);
  EXPECT_TRUE(shows(fighter.baseNode, "aura"));
  EXPECT_EQ(fighter.rangeBonus(), 0);

  ASSERT_TRUE(playUntil([&] { return archer.state == PersonState::Attack; }));
  EXPECT_EQ(wholeDistance(archer.getCell(), {37, 37}), 7 + 4 + 8) << "its range, the bonus and the hall's width";
}

TEST_F(Skills, APendingEffectOutlivesItsCasterButNotTheSceneOrTheTable) {
  const Person& ally = post(kFighter, kFarAway);
  post(kHero, kFarAway).useSkill(1000401);
  world.hero->chgHP(-5000, false, false);
  play(1);
  EXPECT_EQ(ally.buffs[BUFF_DAMAGE].value, 15);

  post(kHero, kAtTheHall).useSkill(1000701);
  // A new battle drops the effect still waiting from the line above. The next cast is then pending
  // when the table is replaced, and it must vanish although the new table has a row with the same
  // id.
  beginAttack({{{20101, kHall}}});
  post(kHero, kAtTheHall).useSkill(1000701);
  support::installTable(skills, "skillid,bvalue1\n1000701,60");
  play(0.3f);
  EXPECT_EQ(buildingAt(kHall).getHP(), 100000);
}

TEST_F(Skills, ADefendingHeroHasItsTalent) {
  beginAttack({{{30601, kHall}}, kHero, 2000301});
  Person& guard = *world.sideLists[kDefenders].at(0);
  guard.chgHP(-520, false, false);
  // Without the talent a hero of 1000 would be left with 480; the talent makes up 500.
  EXPECT_EQ(guard.getHP(), 980);
}

TEST_F(Skills, ABrokenTableLosesOnlyWhatIsBroken) {
  support::installTable(skills, R"(
    skillid, info,  att_name, att_layer, eff_name, eff_layer, bvalue1, bvalue2, btime1
    1000401, a^b^c, cast,     3,         spark,    -1,        15,      0,       1000
    1000401, later, cast,     0,         spark,    0,         99,      0,       1000
    2000101, ,      ,         0,         ,         0,         19,      7,       7
    2000201, ,      ,         0,         ,         0,         -1,      7,       7)");
  // The first of two rows with the same id wins, so the later one changes neither the text nor the
  // value of 15. Carets become commas, and a missing column reads as empty.
  EXPECT_EQ(skills.getNode(1000401)->info, "a,b,c");
  EXPECT_EQ(skills.getNode(1000401)->name, "");

  Person& hero = post(kHero, kFarAway);
  cast(SKILL_DAMAGE);
  EXPECT_EQ(hero.buffs[BUFF_DAMAGE].value, 15);
  for (const engine::Node* layer : hero.displayNodes()) EXPECT_FALSE(shows(layer, "cast") || shows(layer, "spark"));

  skills.addTalent(&hero, 2000101);
  skills.addTalent(&hero, 2000201);
  // The 19 and -1 in bvalue1 name no slot, so the 7 beside them must not turn up in a talent or in
  // the last buff.
  EXPECT_THAT(hero.talents, ::testing::Each(::testing::Field(&TalentNode::value, 0)));
  EXPECT_EQ(hero.buffs.back().value, 0);
}

TEST_F(Skills, TrainingCostsGemsAndRaisesOneLevelAtATime) {
  int missing = 0;
  logic.addGem(35 - logic.getMoney(MONEY_GEM));
  ownHero.bskill[1] = 1;
  EXPECT_EQ(skills.upgradeSkill(missing, 1000201, SkillMgr::kTrainOneStep), 30);
  // A step gives 30 points for 10 gems, so the 70 still needed cost 70 * 10 / 30, cut to 23. From
  // 35 gems that leaves 2.
  EXPECT_EQ(skills.getSkillTotalTrainGem(1000201), 23);
  EXPECT_EQ(skills.upgradeSkill(missing, 1000201, SkillMgr::kTrainToNextLevel), 70);
  EXPECT_EQ(ownHero.bskill[1], 2);
  EXPECT_EQ(ownHero.bskillexp[1], 0);

  EXPECT_EQ(skills.upgradeSkill(missing, 1000201, SkillMgr::kTrainOneStep), RESULT_NOGEM);
  // The next step costs 10 again and 2 gems are left, so 8 are missing and nothing is paid.
  EXPECT_EQ(missing, 8);
  EXPECT_EQ(logic.getMoney(MONEY_GEM), 2);
}

TEST_F(Skills, TrainingIsRefusedForAClosedSlotATopLevelOrARowWithoutSteps) {
  int missing = 0;
  logic.addGem(100 - logic.getMoney(MONEY_GEM));
  ownHero.bskill[1] = 10;
  EXPECT_EQ(skills.upgradeSkill(missing, 1000201, SkillMgr::kTrainOneStep), 0);
  EXPECT_EQ(skills.upgradeSkill(missing, 1001001, SkillMgr::kTrainOneStep), 0);

  // A row whose step gives no experience could never fill the 100 needed, so it has no price, no
  // progress and no charge.
  support::installTable(skills, "skillid,upexp,needexp,costgem\n1000101,0,100,10");
  EXPECT_EQ(skills.getSkillTotalTrainGem(1000101), 0);
  EXPECT_EQ(skills.upgradeSkill(missing, 1000101, SkillMgr::kTrainToNextLevel), 0);
  EXPECT_EQ(ownHero.bskill[0], 0);
  EXPECT_EQ(logic.getMoney(MONEY_GEM), 100);
}

}  // namespace
}  // namespace kesh
