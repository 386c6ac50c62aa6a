/*
 * Drives the hero form, the skill list, its training panel and the glyph picker, and checks
 * labels, hero fields and outgoing requests. The fixture enters the game, installs a small skill
 * table and sets up the hero that all forms share. The helpers look forms up in world(), so
 * openSkills() has to run before row() or train(). Tests change the hero's fields directly; a form
 * then shows them after it is reopened, notified or refreshed.
 */
#include <gmock/gmock.h>

#include "form/HeroUI.h"
#include "form/SkillGlyphUI.h"
#include "form/SkillUI.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/state/HeroMgr.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using namespace kesh;
using testing::ElementsAre;
using testing::IsEmpty;

// The slots hold these ids without a level. A table row adds the level: Mend at level 2 is row
// 1000102.
constexpr int kMend = 1000100;
constexpr int kDrums = 1000200;
constexpr int kBulwark = 1000300;
constexpr int kEdge = 1000400;

/// A hero of level 2, the top level of the test tables, who has the first level of every skill.
class HeroForms : public support::FormTest {
 protected:
  HeroForms() {
    enterGame();
    // The needlevel of the row a skill stands at decides whether it may rise. Mend's first row
    // asks for 1 and its second for 3, so a hero of level 2 can raise it once and no further.
    // Drums has a single level, and Wind asks for 3 from the start.
    support::installTable(*SkillMgr::getSingleton(), R"(skillid,name,info,needlevel,maxlevel,upexp,needexp,costgem
1000101,Mend,Heals,1,3,10,100,5
1000102,Mend,Heals more,3,3,10,200,6
1000103,Mend,Heals most,3,3,10,300,7
1000201,Drums,Rouses,1,1,10,100,5
1000301,Bulwark,Guards,1,3,10,100,5
1000401,Edge,Cuts,1,3,10,100,5
1000501,Wind,Hastens,3,3,10,100,5
2000101,Might,Strong,1,2,0,0,0
2000102,Might,Stronger,1,2,0,0,0
2000201,Haste,Quick,1,1,0,0,0)");
    SkillMgr::getSingleton()->init();
    hero.heroid = 30102;
    hero.bskill.fill(1);
  }

  // Closes a form that is still open, so that the new one reads fields changed since the last
  // call. Take the returned reference again after each call.
  HeroUI& openHero() {
    world().hideHeroUI();
    world().showHeroUI();
    frame();
    return *world().heroUI;
  }

  // Goes through the hero form's button, so the hero form is reopened as well.
  SkillUI& openSkills() {
    press(openHero(), "BtnChange");
    frame();
    return *world().skillUI;
  }

  // Rows follow the order of the skill ids: 0 is Mend, 1 Drums, 2 Bulwark, 3 Edge and 4 Wind.
  engine::Node& row(int index) {
    auto* strip = find<engine::ScrollView>(*find(*world().skillUI, "ItemView"), "");
    return *strip->getContainer()->getChildren()[index];
  }

  /// The detail panel of a row's skill, opened for training.
  engine::Node& train(int index) {
    press(row(index), "BtnTrain");
    frame();
    // The panel is known only by being the last child added.
    return *world().skillUI->getChildren().back();
  }

  static bool isEnabled(engine::Node& form, std::string_view name) {
    return find<engine::ControlButton>(form, name)->isEnabled();
  }
  static std::string labelIn(engine::Node& form, std::string_view name, int tag) {
    return find(form, name)->getChildByTag<engine::BitmapLabel>(tag)->getString();
  }
  std::array<int, 3> equipped() const { return {hero.skill0, hero.skill1, hero.skill2}; }

  HeroInfo& hero = HeroMgr::getSingleton()->myHero;
};

// Unlike the other slots, skill3 holds an id with its level. Both ids belong to one glyph, so a
// lookup that dropped the level would show "Strong" twice.
TEST_F(HeroForms, ShowsTheGlyphAtItsOwnLevel) {
  hero.skill3 = 2000101;
  HeroUI& form = openHero();
  EXPECT_EQ(textOf(form, "GlyphDesc"), "Strong");

  hero.skill3 = 2000102;
  logic.onNotify(NOTIFY_HERO_INFO);
  EXPECT_EQ(textOf(form, "GlyphDesc"), "Stronger");
}

// No troop row exists for 30150, so the damage shown for 30102 stays, while the hit points come
// from the hero itself.
TEST_F(HeroForms, KeepsTheDamageOfAHeroWithoutARow) {
  support::amendTroops("ID,Damage\n30102,77");
  HeroUI& form = openHero();
  hero.heroid = 30150;
  hero.hp = 3;
  hero.maxhp = 9;
  form.refresh();
  EXPECT_EQ(labelIn(form, "HeroAtt3", 4), "Damage: 77");
  EXPECT_EQ(labelIn(form, "HeroAtt2", 4), "HP: 3/9");
}

TEST_F(HeroForms, SaysWhatHoldsTheNextLevelBack) {
  EXPECT_EQ(textOf(openHero(), "Level"), "Max");
  EXPECT_FALSE(find(*world().heroUI, "UnUpgradeTip")->isVisible());

  // The requirement stands in the row of the next level: hero 30101 is held back by row 30102.
  support::amendTroops("ID,needtownhall\n30102,7");
  hero.heroid = 30101;
  HeroUI& form = openHero();
  EXPECT_EQ(textOf(form, "Level"), "1");
  EXPECT_EQ(labelIn(form, "UnUpgradeTip", 1), localText("hero_unupgrade_tip", 7));
  EXPECT_FALSE(find(form, "UpgradeTip")->isVisible());
}

TEST_F(HeroForms, FillsTheFirstEmptySlotAndThenPushesTheOldestSkillOut) {
  hero.skill1 = kDrums;
  SkillUI& list = openSkills();
  press(row(0), "BtnSkill");
  press(row(1), "BtnSkill");  // Equipped already.
  press(row(4), "BtnSkill");  // Needs a hero of level 3.
  press(row(2), "BtnSkill");
  EXPECT_THAT(equipped(), ElementsAre(kMend, kDrums, kBulwark));
  EXPECT_EQ(takeRequests().size(), 2u);

  // The second choice comes while the slots still move for the first.
  const engine::Node& firstSlot = *find(list, "BtnSkill1");
  const engine::Point home = firstSlot.getPosition();
  // All three slots change: Mend drops out, Drums and Bulwark move up and Edge takes the last
  // place. That sends three requests.
  list.selectSkill(kEdge);
  EXPECT_THAT(equipped(), ElementsAre(kDrums, kBulwark, kEdge));
  EXPECT_EQ(takeRequests().size(), 3u);
  list.selectSkill(kMend);
  play(0.5f);
  // A move cut short by the next one must still end at the slot's own place and full size.
  EXPECT_EQ(firstSlot.getPosition(), home);
  EXPECT_FLOAT_EQ(find(list, "BtnSkill3")->getScaleX(), 1);
}

TEST_F(HeroForms, NeitherADragNorATapBesideTheStripEquips) {
  openSkills();
  const engine::Point icon = find(row(3), "BtnSkill")->worldBoundingBox().center();
  drag(icon, icon - engine::Point(130, 0));
  play(2);
  auto* strip = find<engine::ScrollView>(*find(*world().skillUI, "ItemView"), "");
  // Moves row 0 out of the strip's view, so the press lands beside the strip. The later press on
  // row 1 shows that touches still work.
  strip->setContentOffset({-110, 0});
  press(row(0), "BtnSkill");
  EXPECT_THAT(equipped(), ElementsAre(0, 0, 0));

  press(row(1), "BtnSkill");
  EXPECT_THAT(equipped(), ElementsAre(kDrums, 0, 0));
}

TEST_F(HeroForms, LeapsOnceAndThenWaitsForTheHerosLevel) {
  // Mend needs 100 points and has 30, and a training gives 10 for 5 gems. The leap therefore costs
  // 7 * 5 = 35.
  hero.bskillexp[0] = 30;
  openSkills();
  EXPECT_FALSE(isEnabled(row(1), "BtnTrain")) << "at its top level";
  EXPECT_FALSE(isEnabled(row(4), "BtnTrain")) << "locked";
  EXPECT_FALSE(isEnabled(row(8), "BtnSkill")) << "not open";

  engine::Node& panel = train(0);
  EXPECT_EQ(labelIn(panel, "BtnTrain", 1), "5");
  EXPECT_EQ(labelIn(panel, "BtnLeap", 1), "35");
  press(panel, "BtnLeap");
  // This press comes while the leap is still playing and must cost nothing: 35 gems go, not 40.
  press(panel, "BtnTrain");
  play(2);
  EXPECT_EQ(logic.getMoney(MONEY_GEM), kGems - 35);
  EXPECT_EQ(textOf(panel, "Level"), "2");
  EXPECT_EQ(textOf(row(0), "SkillLevel"), "Lv.2");
  EXPECT_FALSE(find(panel, "UpgradeNode")->isVisible());
  EXPECT_EQ(textOf(panel, "UnUpgradeTip"), localText("skill_unupgrade_tip", 3));
}

// The panel is gone before the animation ends, so the list has to learn the new level without it.
TEST_F(HeroForms, ListsTheNewLevelWhenThePanelClosesDuringTheAnimation) {
  openSkills();
  engine::Node& panel = train(0);
  press(panel, "BtnLeap");
  press(panel, "Close");
  play(2);
  EXPECT_EQ(textOf(row(0), "SkillLevel"), "Lv.2");
}

TEST_F(HeroForms, TrainsNothingWithTooFewGems) {
  // One gem less than the 5 that a training costs.
  logic.myInfo.gem = 4;
  openSkills();
  engine::Node& panel = train(0);
  press(panel, "BtnTrain");
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM));
  EXPECT_EQ(logic.getMoney(MONEY_GEM), 4);
  EXPECT_TRUE(isEnabled(panel, "BtnTrain"));
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(HeroForms, OffersOnlyAnotherGlyphAndLetsABoxConfirmIt) {
  hero.skill3 = 2000102;
  press(openHero(), "BtnRefresh");
  frame();
  SkillGlyphUI& picker = *world().skillGlyphUI;
  const engine::Node& glyphs = *find<engine::ScrollView>(picker, "ItemView")->getContainer();
  // Glyphs are tagged without their level, so the hero's own glyph is recognised at level 2 too.
  tap(*glyphs.getChildByTag(2000100));
  EXPECT_FALSE(isEnabled(picker, "BtnChange"));
  tap(*glyphs.getChildByTag(2000200));
  EXPECT_TRUE(isEnabled(picker, "BtnChange"));

  MessageUI::show(MESSAGE_CHANGE_GLYPH, {}, {})->menuGemCallback();
  EXPECT_EQ(hero.skill3, 2000201);
  EXPECT_EQ(textOf(*world().heroUI, "GlyphName"), "Haste");
  EXPECT_EQ(world().skillGlyphUI, nullptr);
  EXPECT_THAT(boxKinds(), IsEmpty());
}

// With no glyph tapped there is no choice to apply, so the confirmation must neither clear skill3
// nor send anything.
TEST_F(HeroForms, KeepsTheGlyphWhenAChangeIsConfirmedBeforeAnyPreview) {
  hero.skill3 = 2000101;
  press(openHero(), "BtnRefresh");
  world().skillGlyphUI->changeSkill();
  EXPECT_EQ(hero.skill3, 2000101);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

}  // namespace
