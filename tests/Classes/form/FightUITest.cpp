/*
 * Plays attacks and replays through their forms and checks what the battle bar, the clock and the
 * result show, and what the game logic records. The fixture enters a game with one fighter, and
 * attack() leads from there to an open battle form against another base. Tests then press buttons,
 * change the score or move the test clock, and read labels, chosen troop and fight log. What the
 * form should find at its opening, such as a hero or clan troops, has to be set before attack().
 */
#include "form/FightUI.h"

#include <gmock/gmock.h>

#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "form/ReplayUI.h"
#include "form/ScoreUI.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/state/HeroMgr.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// The fighter's id lies below 30000, where the heroes' range begins. Some tests below turn on that
// limit, others on the kind, which is the id divided by 100: 301 for this hero.
constexpr int kFighter = 10101;
constexpr int kHero = 30101;

class BattleForms : public support::FormTest {
 protected:
  BattleForms() {
    enterGame();
    logic.addSoldier(kFighter, nullptr);
  }

  // The order matters: the list of troops for the fight is made from the army first, then the
  // opponent's base arrives and otheruserok completes it, and the form is shown last, when both
  // are there to be read.
  FightUI& attack() {
    world().hideMainUI();
    logic.refurbishFightSoldierInfo();
    logic.findAttackUserEx(kOtherUid);
    sendOtherBase(support::starterBase());
    reply(R"({"cid": "otheruserok"})");
    world().showFightUI();
    frame();
    return *world().fightUI;
  }

  /// Only the first of its two skills is in the table.
  void recruitHero(int hp) {
    // The row 1000101 belongs to skill0 and gives it a cooldown of 1500 ms; nothing in the table
    // belongs to skill1.
    support::installTable(*kesh::SkillMgr::getSingleton(), "skillid,cd\n1000101,1500");
    hero.heroid = kHero;
    hero.hp = hp;
    hero.maxhp = 1000;
    hero.hpTime = kLoginSecond;
    hero.skill0 = 1000100;
    hero.skill1 = 1000200;
    hero.bskill.fill(1);
  }

  void dropChosen() { logic.dropSoldier2Fight(base().soldier2Fight, 0, 0); }

  /// Scores the fall of so many of the base's buildings, as the battle does.
  void destroy(int destroyed, int total) {
    logic.fightScore.destroyNums = destroyed;
    logic.fightScore.buildingNums = total;
    // Both numbers are made floats before the division; as integers, 499 / 1000 would give 0.
    logic.fightScore.destroyRate = static_cast<float>(destroyed) / static_cast<float>(total);
    logic.onNotify(kesh::NOTIFY_FIGHT_INFO);
  }

  static long litStars(engine::Node& form) {
    return std::ranges::count_if(find(form, "BattleStars")->getChildren(), [](engine::Node* star) {
      return static_cast<engine::Sprite*>(star)->getFrame() == kesh::ImgMgr::getSingleton()->getFrame("star_b_1");
    });
  }

  long skillsUsed() const {
    return std::ranges::count(logic.fightLog.ctrlRecords(), kesh::FightCtrlKind::UseSkill, &kesh::FightCtrl::kind);
  }

  kesh::HeroInfo& hero = kesh::HeroMgr::getSingleton()->myHero;
};

TEST_F(BattleForms, FollowTheScoreOnceTheFirstSecondIsOver) {
  FightUI& form = attack();
  logic.fightScore.gold = 5000;
  destroy(499, 1000);
  EXPECT_EQ(textOf(form, "BattleProgress"), "0%");
  play(1.1f);
  // The rate is 0.499, and the percentage is cut, not rounded up to 50. It was scored in the first
  // second and shows without a further notification.
  EXPECT_EQ(textOf(form, "BattleProgress"), "49%");
  EXPECT_EQ(textOf(form, "PlayerGold"), "3000");
  EXPECT_EQ(litStars(form), 0);

  destroy(1, 2);
  // 3 of 5 is past the half again, but the star for it is lit already and must not be given twice.
  destroy(3, 5);
  EXPECT_EQ(litStars(form), 1);
  logic.onNotify(kesh::NOTIFY_ADD_STAR);
  EXPECT_EQ(litStars(form), 2);
  destroy(7, 7);
  logic.onNotify(kesh::NOTIFY_ADD_STAR);
  EXPECT_EQ(litStars(form), 3);
}

TEST_F(BattleForms, FollowTheScoreAtOnceWhenTheClockWasSetBack) {
  FightUI& form = attack();
  destroy(499, 1000);
  // The form's first second is measured by this clock. Set back by a minute, it must not hold the
  // score back for a minute more.
  clock.advanceMs(-60'000);
  frame();
  EXPECT_EQ(textOf(form, "BattleProgress"), "49%");
}

TEST_F(BattleForms, ShowTheWholePercentOfTheBuildingsThatFell) {
  FightUI& form = attack();
  play(1.1f);
  // Fractions are cut: 2 of 3 is 66.7 and shows 66%. The nearest floats to 0.53 and 0.59 lie just
  // below them, so cutting the rate times 100 could show 52% or 58%; these cases demand the exact
  // percentage.
  const struct {
    int destroyed;
    int total;
    const char* shown;
  } kCases[] = {
      {53, 100, "53%"},  {59, 100, "59%"},  {106, 200, "53%"}, {118, 200, "59%"},
      {159, 300, "53%"}, {177, 300, "59%"}, {2, 3, "66%"},     {299, 300, "99%"},
  };
  for (const auto& [destroyed, total, shown] : kCases) {
    destroy(destroyed, total);
    EXPECT_EQ(textOf(form, "BattleProgress"), shown) << destroyed << " of " << total;
  }
}

TEST_F(BattleForms, OfferNoOtherOpponentInARevenge) {
  logic.revengeLogId = 4;
  EXPECT_FALSE(find(attack(), "BtnFindMatch")->isVisible());
}

TEST_F(BattleForms, LetALivingHeroUseEachKnownSkillOncePerCooldown) {
  recruitHero(1000);
  FightUI& form = attack();
  press(form, "BtnHero");
  dropChosen();
  play(0.5f);

  press(form, "Skill2");
  EXPECT_EQ(skillsUsed(), 0);
  press(form, "Skill1");
  // The second press falls within the cooldown and is not recorded. After 1.3 s the skill is still
  // not ready, after 1.6 s in all it is, as 1500 ms have passed.
  press(form, "Skill1");
  play(1.3f);
  press(form, "Skill1");
  EXPECT_EQ(skillsUsed(), 1);
  play(0.3f);
  press(form, "Skill1");
  EXPECT_EQ(skillsUsed(), 2);

  base().hero->chgHP(-base().hero->getHP(), false, true);
  play(0.5f);
  EXPECT_FALSE(find<engine::ControlButton>(form, "BtnHero")->isEnabled());
  EXPECT_GT(find(form, "Skill1")->worldBoundingBox().minX(), 960);
}

TEST_F(BattleForms, HealAWoundedHeroBeforeItCanBeChosen) {
  recruitHero(100);
  FightUI& form = attack();
  press(form, "BtnHero");
  EXPECT_EQ(base().soldier2Fight, kFighter);
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_REFILL_HERO));

  press(*boxes()[0], "BtnGem");
  EXPECT_EQ(base().soldier2Fight, kHero);
  EXPECT_EQ(logic.fightSoldierTotal, 2);
}

TEST_F(BattleForms, HealTheHeroBesideAnArmyAtTheTopOfTheCount) {
  recruitHero(100);
  FightUI& form = attack();
  // With the count at the largest int, adding the healed hero would overflow, which is undefined
  // for a signed number; the count has to stay where it is.
  logic.fightSoldierTotal = std::numeric_limits<int>::max();
  press(form, "BtnHero");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_REFILL_HERO));
  press(*boxes()[0], "BtnGem");
  EXPECT_EQ(logic.fightSoldierTotal, std::numeric_limits<int>::max());
}

TEST_F(BattleForms, ChooseOnlyATroopThatIsStillListed) {
  recruitHero(1000);
  FightUI& form = attack();
  const auto card = [&](int soldierId) -> engine::ControlButton& {
    const auto cards = findAll<engine::ControlButton>(*find(form, "TroopsView"));
    return **std::ranges::find(cards, soldierId, &engine::Node::getTag);
  };
  EXPECT_EQ(base().soldier2Fight, kFighter);
  tap(card(kHero));
  EXPECT_EQ(base().soldier2Fight, kHero);

  // The troop leaves the list but its card stays on the bar, so a tap on it must be checked
  // against the list and change nothing.
  std::erase_if(logic.fightSoldiers, [](const kesh::FightSoldierInfo& troops) { return troops.soldierId == kFighter; });
  tap(card(kFighter));
  EXPECT_EQ(base().soldier2Fight, kHero);
}

TEST_F(BattleForms, TheBarTakesEveryIdFrom30000ForTheHeroAndAsksForARefillOnlyForTheHeroKind) {
  recruitHero(100);
  addTroopPictures({299, 300, 302, 400});
  houseOneOfEach({29999, 30000, 30200, 40000});
  FightUI& form = attack();
  const auto cards = findAll<engine::ControlButton>(*find(form, "TroopsView"));

  // Each entry holds the id, the stars on its card and whether a tap asks for a refill. Stars end
  // below 30000, whereas the refill depends on kind 301: 30000 and 30200 are chosen at once,
  // although the hero is wounded.
  const std::tuple<int, int, bool> entries[] = {
      {29999, 1, false}, {30000, 0, false}, {kHero, 0, true}, {30200, 0, false}, {40000, 0, false}};
  for (const auto& [soldierId, stars, asksForRefill] : entries) {
    SCOPED_TRACE(soldierId);
    const auto card = std::ranges::find(cards, soldierId, &engine::Node::getTag);
    ASSERT_NE(card, cards.end());
    EXPECT_EQ(countAndStars(**card), std::pair(true, stars));
    logic.setSoldier2Fight(kFighter);
    tap(**card);
    EXPECT_EQ(base().soldier2Fight, asksForRefill ? kFighter : soldierId);
    EXPECT_EQ(boxKinds(), asksForRefill ? std::vector<int>{MESSAGE_REFILL_HERO} : std::vector<int>{});
    for (MessageUI* box : boxes()) box->removeFromParent();
  }
}

TEST_F(BattleForms, OnlyADropAbove30000PutsTheHeroOnTheField) {
  recruitHero(1000);
  FightUI& form = attack();
  // The limit itself does not count as the hero. It is tried first, while the hero is still off
  // the field and the skill button disabled.
  for (const auto& [soldierId, heroPlaced] : {std::pair{30000, false}, {30001, true}}) {
    logic.setSoldier2Fight(soldierId);
    logic.onNotify(kesh::NOTIFY_DROP_SOLDIER);
    EXPECT_EQ(find<engine::ControlButton>(form, "Skill1")->isEnabled(), heroPlaced) << soldierId;
  }
}

TEST_F(BattleForms, TheResultGivesTheHeroesRangeNoCountAndTheIdsPastItNoStars) {
  addTroopPictures({299, 300, 399, 400});
  logic.gameMode = kesh::GAMEMODE_REPLAY;
  logic.usedFightSoldiers = {{29999, 3}, {30000, 1}, {39999, 1}, {40000, 2}};
  world().showScoreUI();

  engine::Node& area = *find(*world().scoreUI, "TroopsView");
  std::vector<std::pair<bool, int>> shown;
  for (engine::Node* card : find<engine::ScrollView>(area, "")->getContainer()->getChildren()) {
    shown.push_back(countAndStars(*card));
  }
  // From 30000 to 39999 the count is hidden, and 40000 has it again, but stars stay off from 30000
  // upwards.
  EXPECT_THAT(shown, ElementsAre(Pair(true, 1), Pair(false, 0), Pair(false, 0), Pair(true, 0)));
}

TEST_F(BattleForms, DropTheClanTroopsFromAButtonOfTheirOwn) {
  recruitHero(1000);
  kesh::ClanMgr::getSingleton()->myCastleTroops.count = 1;
  FightUI& form = attack();
  press(form, "BtnHero");
  press(form, "BtnClanSoldier");
  EXPECT_FALSE(logic.fightStarted) << "the touch went through the bar";

  // A fighter's id is passed, yet the clan troops are used, because their button was pressed last.
  // The hero was chosen but not dropped, so its skill stays hidden.
  logic.dropSoldier2Fight(kFighter, 0, 0);
  EXPECT_EQ(logic.clanSoldierUsed, 1);
  EXPECT_FALSE(find(form, "Skill1")->isVisible());
}

TEST_F(BattleForms, CountTheScoutingDownThroughTheTimeInTheBackground) {
  const auto stayAway = [this](int seconds) {
    logic.onPause();
    clock.advanceMs(seconds * 1000);
    logic.onResume();
    frame();
  };
  // A return before the attack is none of its business.
  stayAway(20);
  FightUI& form = attack();
  // The 20 seconds away before the attack are not taken off. Those during it are: 29 less 20
  // leaves 9, and 10 more run past zero and begin the battle.
  EXPECT_EQ(textOf(form, "BattleTime"), "29s");

  stayAway(20);
  EXPECT_EQ(textOf(form, "BattleTime"), "9s");
  EXPECT_EQ(textOf(form, "BattleTimeTip"), "Battle starts in:");
  frame();
  EXPECT_EQ(textOf(form, "BattleTime"), "9s") << "the absence counted twice";

  stayAway(10);
  EXPECT_EQ(textOf(form, "BattleTimeTip"), "Battle ends in:");
  EXPECT_NE(logic.fightStartTime, 0) << "the battle's record was not begun";
}

TEST_F(BattleForms, CountAReplayDownByWholeFrames) {
  world().showReplayUI();
  ReplayUI& form = *world().replayUI;
  form.setBattleTime(95'000);
  // 62 frames of 16 ms make 992 ms, short of a second, so the label stays. The next makes 1008 ms,
  // and 95,000 less 1008 is 93,992 ms, shown as 1m 33s. A frame longer than the remaining time
  // ends at zero, not below.
  for (int i = 0; i < 62; ++i) form.updateBattleTime(16);
  EXPECT_EQ(textOf(form, "BattleTime"), "1m 35s");
  form.updateBattleTime(16);
  EXPECT_EQ(textOf(form, "BattleTime"), "1m 33s");
  form.updateBattleTime(100'000);
  EXPECT_EQ(textOf(form, "BattleTime"), formatDurationMs(0, true));
}

TEST_F(BattleForms, RoundTheReplaySpeedsAndLeaveAnyOtherAlone) {
  world().showReplayUI();
  ReplayUI& form = *world().replayUI;
  std::vector<int> speeds;
  for (int i = 0; i < 4; ++i) {
    press(form, "BtnReplaySpeed");
    speeds.push_back(base().replaySpeed);
  }
  EXPECT_THAT(speeds, ElementsAre(2, 4, 1, 2));
  EXPECT_EQ(find(form, "BtnReplaySpeed")->getChildByTag<engine::BitmapLabel>(1)->getString(), "X 2");

  // 3 is not in the round of 1, 2 and 4, so the button has no next speed for it.
  base().replaySpeed = 3;
  press(form, "BtnReplaySpeed");
  EXPECT_EQ(base().replaySpeed, 3);
}

TEST_F(BattleForms, LeaveAnUnknownTroopOutOfAReplaysResult) {
  logic.gameMode = kesh::GAMEMODE_REPLAY;
  logic.usedFightSoldiers = {{-7, 1}, {kFighter, 3}, {77701, 2}};
  world().showScoreUI();

  engine::Node& area = *find(*world().scoreUI, "TroopsView");
  const auto& cards = find<engine::ScrollView>(area, "")->getContainer()->getChildren();
  ASSERT_EQ(cards.size(), 1u);
  // The unknown ids leave no gap: the one card left is centred as if they had not been listed.
  EXPECT_FLOAT_EQ(cards[0]->worldBoundingBox().center().x, area.worldBoundingBox().center().x);
}

}  // namespace
