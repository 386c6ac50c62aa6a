/*
 * Opens the laboratory on a base whose elixir falls short of the fighter's next level, and checks
 * when a research is refused, offered for gems, started or finished early. The fixture amends the
 * troop table and enters the game; open() selects the building and shows the form, which the cell
 * helpers then read through world(). Tests that set logic's fields by hand send the notification
 * or refresh themselves.
 */
#include <gmock/gmock.h>

#include "form/LabUI.h"
#include "form/PlayerUpLevelUI.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using namespace kesh;
using testing::ElementsAre;
using testing::IsEmpty;

/// The fighter's second level takes an hour and 2500 elixir, of which the base has 2000 and could hold 3000.
class Laboratory : public support::FormTest {
 protected:
  Laboratory() {
    // The row of level 2, 10102, holds what it takes to get there from level 1.
    support::amendTroops("ID,LaboratoryLevel,UpgradeTimeH,UpgradeCost\n10102,1,1,2500");
    enterGame(support::starterBase({{30301, 64, 20}}));
  }

  LabUI& open() {
    base().selectBuilding(building(30301));
    world().showLabUI();
    frame();
    return *world().labUI;
  }

  // The position in the list is the kind's distance from kFirstTroopKind, and the button inside
  // carries the kind as its tag. Needs an open laboratory.
  static engine::ControlButton& cell(int kind) {
    const engine::Node& root = *find(*world().labUI, "ItemView")->getChildren()[kind - kFirstTroopKind];
    return *root.getChildByTag<engine::ControlButton>(kind);
  }
  static engine::BitmapLabel& labelOf(const engine::Node& node) { return *node.getChildByTag<engine::BitmapLabel>(1); }
  static engine::BitmapLabel& priceOf(int kind) { return labelOf(*cell(kind).getChildByTag(2)); }

  void researchFighter() {
    tap(cell(TROOP_FIGHTER));
    frame();
    press(*world().playerUpLevelUI, "BtnUpgrade");
  }
};

TEST_F(Laboratory, SaysWhyAKindCannotBeResearched) {
  support::amendTroops("ID,LaboratoryLevel\n10102,5");
  LabUI& form = open();
  EXPECT_EQ(labelOf(cell(101)).getString(), localText("lab_request_level", 5));
  EXPECT_FALSE(cell(101).isEnabled());
  EXPECT_EQ(cell(101).getChildByTag(1000), nullptr) << "no star at the first level";

  const int top = logic.getSoldierMaxLevel(0);
  logic.chgMySoldierLevel(makeId(101, top));
  form.refreshInfo();
  EXPECT_EQ(labelOf(cell(101)).getString(), "Max\nLevel");
  EXPECT_FALSE(cell(101).getChildByTag(2)->isVisible());
  // The last star's tag is 1000 + level - 1, so the tag one higher must be missing.
  EXPECT_NE(cell(101).getChildByTag(1000 + top - 1), nullptr);
  EXPECT_EQ(cell(101).getChildByTag(1000 + top), nullptr);
}

TEST_F(Laboratory, APriceIsRedOnlyWhileTheElixirIsShort) {
  open();
  EXPECT_EQ(priceOf(101).getColor(), engine::kRed);
  // Exactly the price, which has to count as enough. The field is set directly, so the
  // notification follows by hand.
  logic.myInfo.oil = 2500;
  logic.onNotify(NOTIFY_USER_INFO);
  EXPECT_EQ(priceOf(101).getColor(), engine::kWhite);
}

TEST_F(Laboratory, RefusesAResearchThatTheStoragesCouldNotPayFor) {
  // One more than the storages can hold, so buying elixir could not help and no box may offer it.
  support::amendTroops("ID,UpgradeCost\n10102,3001");
  open();
  researchFighter();
  EXPECT_THAT(boxKinds(), IsEmpty());
  EXPECT_THAT(takeRequests(), IsEmpty());

  press(*world().playerUpLevelUI, "Close");
  EXPECT_EQ(world().labUI, nullptr);
  EXPECT_EQ(logic.infoSoldierId, 0);
}

TEST_F(Laboratory, StartsAResearchWithElixirBoughtForGems) {
  LabUI& form = open();
  researchFighter();
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_OIL));
  // Confirming buys the missing 500 elixir and starts the research in one go; the laboratory then
  // shows again with its progress.
  boxes().back()->menuGemCallback();
  EXPECT_EQ(logic.getCurUpgradeSoldier(), 10102);
  EXPECT_EQ(world().playerUpLevelUI, nullptr);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(find(form, "UpgradingNode")->isVisible());
}

TEST_F(Laboratory, ThePriceOfFinishingFollowsTheTimeAndTooFewGemsPayNothing) {
  // 482 seconds cost 2 gems and 472 cost 1, so the open form has to work the price out again as
  // time passes.
  logic.addSoldierUpgradeInfo(10102, 482);
  logic.myInfo.gem = 1;
  LabUI& form = open();
  const engine::BitmapLabel& price = labelOf(*find(form, "BtnFinish"));
  EXPECT_EQ(price.getString(), "2");
  press(form, "BtnFinish");
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM));
  EXPECT_EQ(logic.getMoney(MONEY_GEM), 1);
  EXPECT_EQ(logic.getCurUpgradeSoldier(), 10102);

  passSeconds(10);
  frame();
  EXPECT_EQ(price.getString(), "1");
}

TEST_F(Laboratory, ShowsAHealersNegativeDamageAsAnAmount) {
  support::amendTroops("ID,Damage\n10801,-20");
  // The soldier form takes its troop from this field, so it is set before the form is shown.
  logic.infoSoldierId = 10801;
  world().showSoldierUI();
  const engine::Node& damage = *find(*world().soldierUI, "BuildingAtt1");
  EXPECT_EQ(damage.getChildByTag<engine::BitmapLabel>(4)->getString(), "Damage: 20");
  EXPECT_TRUE(damage.getChildByTag(3)->isVisible());
}

}  // namespace
