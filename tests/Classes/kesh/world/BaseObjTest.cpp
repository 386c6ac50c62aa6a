/*
 * Checks how buffs and talents change an object's damage, health and speed, and where attackers
 * aim at it. Rates count in ten-thousandths, so 5000 is a half. Every test starts in a battle
 * mode, because buffs neither act nor run out in the normal one.
 */
#include "WorldTest.h"
#include "kesh/state/RandMgr.h"

namespace kesh {
namespace {

class Dummy : public BaseObj {
 public:
  // Starts at full health, so changes of the maximum show directly in getHP.
  Dummy() : BaseObj(OBJTYPE_PERSON) { hp = 1000; }
  int getMaxHP() const override { return 1000; }
  int getWidth() const override { return 0; }
  int getHeight() const override { return 0; }
};

class Modifiers : public WorldTest {
 protected:
  Modifiers() { logic.gameMode = GAMEMODE_REALATTACK; }

  Dummy object;
};

TEST_F(Modifiers, ArmourComesBeforeShieldsAndTheBuffsShieldBeforeTheTalents) {
  object.addBuff(BUFF_ARMOUR, 30, 1000);
  object.addBuff(BUFF_ARMOUR_RATE, 5000, 1000);
  // Flat armour comes off first, then the rate: (100 - 30) / 2 = 35. The other order would give
  // 20.
  EXPECT_EQ(object.fixHP(-100), -35);
  EXPECT_EQ(object.fixHP(-10), 0);

  object.addBuff(BUFF_SHIELD, 30, 1000);
  object.addTalent(BUFF_SHIELD, 40, 0);
  // Armour leaves 50 of the 130. The buff's shield takes 30 and the talent's 20, so 20 of its 40
  // remain for the next hit.
  EXPECT_EQ(object.fixHP(-130), 0);
  EXPECT_EQ(object.buffs[BUFF_SHIELD].value, 0);
  EXPECT_EQ(object.talents[BUFF_SHIELD].value, 20);
  EXPECT_EQ(object.fixHP(-130), -30);
}

TEST_F(Modifiers, RollsAreDrawnOnlyWhereChanceDecides) {
  RandMgr* rolls = RandMgr::getSingleton();
  rolls->initRandWar();
  const int first = rolls->randWar(10000);
  rolls->randWar(10000);
  const int third = rolls->randWar(10000);

  rolls->initRandWar();
  object.addTalent(BUFF_CRITICAL, 30000, 10000);
  object.addTalent(BUFF_INVULNERABLE, 0, 10000);
  object.addBuff(BUFF_CRITICAL, 20000, 1000);
  object.addBuff(BUFF_INVULNERABLE, 1, 1000);
  // The buff doubles the damage and wins over the talent's triple. No roll is drawn, as the check
  // against first shows below.
  EXPECT_EQ(object.fixDamage(10), 20);
  EXPECT_EQ(object.fixHP(-10), 0);
  object.clearAllBuff();
  EXPECT_EQ(object.fixDamage(-10), -10);
  EXPECT_EQ(object.fixHP(10), 10);
  EXPECT_EQ(rolls->randWar(10000), first);

  rolls->initRandWar();
  EXPECT_EQ(object.fixDamage(10), 30);
  EXPECT_EQ(object.fixHP(-10), 0);
  // Two talents had to roll, so the third number comes next. One draw more or less would shift
  // every later roll.
  EXPECT_EQ(rolls->randWar(10000), third);
}

TEST_F(Modifiers, SpeedsStayWithinTheirBounds) {
  object.addBuff(BUFF_SPEED, 12, 1000);
  EXPECT_EQ(object.fixSpeed(300), 200);
  object.addBuff(BUFF_SPEED, 100000, 1000);
  EXPECT_EQ(object.fixSpeed(300), 1);
  object.addBuff(BUFF_SPEED_RATE, -10000, 1000);
  EXPECT_GT(object.fixSpeed(300), 1000000) << "a speed of 0 stands still";

  object.addBuff(BUFF_ATTACK_INTERVAL_RATE, -5000, 1000);
  EXPECT_EQ(object.fixAttspeed(1000), 500);
  // Half of 12 would be 6, but the interval does not go below 10.
  EXPECT_EQ(object.fixAttspeed(12), 10);
}

TEST_F(Modifiers, BuffsRunOutOnlyInBattle) {
  object.addBuff(BUFF_MAX_HP, 500, 2500);
  // The shorter repeat must not cut the first one's 2500.
  object.addBuff(BUFF_MAX_HP, 500, 100);
  object.addBuff(BUFF_REGENERATION, 200, 9000);
  logic.gameMode = GAMEMODE_NORMAL;
  object.onProc(5000);
  EXPECT_EQ(object.getHP(), 1000);

  logic.gameMode = GAMEMODE_REPLAY;
  object.onProc(2400);
  // Regeneration adds 200 twice, still under the raised limit of 1500; when that buff ends, health
  // drops back to 1000.
  EXPECT_EQ(object.getHP(), 1400);
  object.onProc(100);
  EXPECT_EQ(object.getHP(), 1000);

  object.addTalent(BUFF_MAX_HP_RATE, 5000, 0);
  EXPECT_EQ(object.getHP(), 1500);
}

// Replays must come out the same on every device, so the rates are single-precision floats and the products are cut
// toward zero. Each of these comes out one off when the rate is taken in double precision.
TEST_F(Modifiers, RatesAreSinglePrecisionAndCutTowardZero) {
  struct Case {
    int rate;
    int amount;
    int expected;
  };
  // On paper 50 * 1.06 is 53, but the float product falls just short and is cut to 52.
  for (const auto& [rate, amount, expected] : {Case{600, 50, 52}, Case{1300, 100, 113}}) {
    object.addBuff(BUFF_DAMAGE_RATE, rate, 1000);
    EXPECT_EQ(object.fixDamage(amount), expected) << rate;
  }
  object.clearAllBuff();
  for (const auto& [rate, amount, expected] : {Case{3000, 90, 63}, Case{2200, 150, 116}}) {
    object.addBuff(BUFF_ARMOUR_RATE, rate, 1000);
    EXPECT_EQ(object.fixHP(-amount), -expected) << rate;
  }
}

TEST_F(Modifiers, AttackersAimAtTheMiddleOfTheFootprint) {
  struct Case {
    int width;
    engine::Point centre;
    float right;
  };
  // The middle lies width / 2 cells back, rounded down: width 3 moves (20, 30) to (19, 29). Even
  // widths aim 28 further right.
  for (const auto& [width, centre, right] :
       {Case{1, {20, 30}, 28}, Case{2, {19, 29}, 56}, Case{3, {19, 29}, 28}, Case{4, {18, 28}, 56}}) {
    object.setLogicWidth(width);
    object.setLogicPos(20, 30);
    EXPECT_EQ(object.getCenterPt(), centre) << width;
    EXPECT_EQ(object.getAttackPos(), PlayerScene::countScenePos(centre) + engine::Point(right, 42)) << width;
  }
}

TEST_F(Modifiers, IgnoreSlotsThatDoNotExist) {
  for (const int slot : {-1, 19, 20, 1 << 20}) {
    object.addBuff(slot, 7777, 7777);
    object.addTalent(slot, 7777, 7777);
    object.removeTalent(slot);
  }
  // An index used unchecked would write outside the arrays or into another slot.
  for (const BuffNode& buff : object.buffs) EXPECT_EQ(buff.value, 0);
  for (const TalentNode& talent : object.talents) EXPECT_EQ(talent.value, 0);
}

}  // namespace
}  // namespace kesh
