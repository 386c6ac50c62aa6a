/*
 * Plays through the tutorial, whose place is a pair of step and sub-step held by the GuideMgr
 * singleton. The fixture's resume starts a game at a stored step; the tests then move on by taps,
 * button presses and passing time, or ask for a place directly with refresh, and compare position.
 * Where the guide ends up depends on the base as well as on the place asked for: buildings that
 * exist, are at work or are being placed make it skip ahead, stay or go back.
 */
#include <gmock/gmock.h>

#include "form/ChgScene.h"
#include "form/GuideUI.h"
#include "form/MainUI.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/GuideScript.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/buildings/Building.h"
#include "support/FormTest.h"

namespace {

using kesh::GuidePosition;

class Guide : public support::FormTest {
 protected:
  /// As a game that starts afresh: the server keeps the step, and nobody the sub-step.
  void resume(int storedStep, const support::Plots& plots) {
    login(plots);
    logic.guideValue = storedStep;
    // The manager is a singleton, so a second resume in one test would otherwise begin with the
    // sub-step that the first one reached. Step and sub-step are both set before the world is
    // shown.
    guide().subStep = 0;
    GameWorld::show();
    frame();
  }

  static kesh::GuideMgr& guide() { return *kesh::GuideMgr::getSingleton(); }
  static std::pair<int, int> position() { return {guide().step, guide().subStep}; }

  // Adds two buildings behind those passed in, the town hall 20101 and a 20201. A 20201 among the
  // extras is therefore a second one.
  static support::Plots newBase(support::Plots more = {}) {
    more.push_back({.bid = 20101, .x = 40, .y = 40});
    more.push_back({.bid = 20201, .x = 20, .y = 20});
    return more;
  }
};

TEST_F(Guide, TheScriptShowsEveryBubbleInOrderOnItsWayToTheEnd) {
  int bubbles = 0;
  GuidePosition at;
  // Follows the script's own links from the default position until no beat is found. Bubbles must
  // be numbered as they come, 0 to 25, so one left out or shown twice fails here.
  for (const kesh::GuideBeat* beat = nullptr; (beat = kesh::findGuideBeat(at)); at = beat->next) {
    if (beat->cue != kesh::GuideCue::Bubble) continue;
    ASSERT_EQ(beat->subject, bubbles++);
    ASSERT_NE(guide().getGuideItemInfo(beat->subject), nullptr);
    EXPECT_NE(localText(guide().getGuideItemInfo(beat->subject)->tip), "");
  }
  EXPECT_EQ(bubbles, 26);
  EXPECT_EQ(at.step, kesh::GuideMgr::kFinished);
}

TEST_F(Guide, ABubbleWithAButtonWaitsForItAndMakesWayForABox) {
  resume(1, newBase());
  play(1);
  tap({900, 400});
  play(1);
  EXPECT_EQ(position(), std::pair(1, 0));

  MessageUI* box = MessageUI::show(MESSAGE_NOTICE, {}, {});
  EXPECT_FALSE(world().guideUI->isVisible());
  press(*box, "BtnCancel");
  press(*world().guideUI, "BtnOK");
  EXPECT_EQ(position(), std::pair(1, 10));
}

TEST_F(Guide, ABubbleWithoutAButtonGoesOnOnceHoweverOftenItIsTouched) {
  resume(0, newBase());
  play(1);
  tap({900, 400});
  tap({900, 400});
  play(1);
  EXPECT_EQ(position(), std::pair(0, 10));
  EXPECT_EQ(textOf(*world().guideUI, "Tip"), localText(guide().getGuideItemInfo(1)->tip));
}

TEST_F(Guide, GoesBackToAnUnfinishedCannonAndTellsTheServer) {
  resume(5, newBase({{.bid = 10101, .x = 50, .y = 50, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = 60}}));
  // The stored step is 5, but the cannon is still being built, so the guide returns to step 1 and
  // sends that step as zyval=1.
  EXPECT_EQ(position(), std::pair(1, 60));
  EXPECT_EQ(guide().targetBuilding, &building(10101));
  EXPECT_EQ(guide().arrow->getParent(), base().worldNode.get());
  EXPECT_THAT(takeRequests(), testing::Contains(testing::EndsWith("zyval=1")));
}

TEST_F(Guide, SkipsWhatTheBaseAlreadyHas) {
  // With the one from newBase there are two 20201. Given these buildings, nothing is left to do
  // before step 7.
  resume(1, newBase({{10101, 50, 50}, {20201, 20, 26}, {20301, 30, 30}, {20601, 30, 40}}));
  EXPECT_EQ(position(), std::pair(7, 0));
}

TEST_F(Guide, StagesTheRaidAndThenTheCounterAttack) {
  // Gets through either sort of bubble: one with a button is closed by it, one without by a tap on
  // the screen. It reads guideUI without a check, so a bubble must be up on each turn.
  const auto readBubbles = [&](int count) {
    while (count-- > 0) {
      play(0.5f);
      if (world().guideUI->btnOK) {
        press(*world().guideUI, "BtnOK");
      } else {
        tap({900, 400});
        play(0.5f);
      }
    }
  };
  resume(2, newBase({{.bid = 10101, .x = 24, .y = 42}}));
  readBubbles(2);
  EXPECT_TRUE(logic.isRealAttackMode());
  EXPECT_EQ(base().sideLists[kesh::kAttackers].size(), 3U);
  // The raid ends without further input, and the next bubble shows that it has. At most 120
  // seconds are played, so a raid that does not end fails at the position check instead of hanging
  // the test.
  for (int seconds = 0; seconds < 120 && !world().guideUI; ++seconds) play(1);
  ASSERT_EQ(position(), std::pair(2, 30));
  EXPECT_TRUE(logic.isNormalMode());

  readBubbles(3);
  ASSERT_TRUE(world().chgScene);
  sendOtherBase(newBase());
  reply(R"({"cid": "otheruserok"})");
  play(2.5f);
  ASSERT_EQ(position(), std::pair(3, 20));
  EXPECT_EQ(logic.fightSoldiers.back().soldierId, 10701);

  // The touch that closes this bubble goes on to the base.
  touch(engine::TouchPhase::Began, {400, 300});
  EXPECT_EQ(position(), std::pair(3, 30));
  EXPECT_TRUE(base().touchDown);
}

// A control that the player cannot see takes no touch, so the tutorial must not hold one back for it either: the
// build form's OK keeps its place when it is hidden, and may lie under the very control that the player needs.
TEST_F(Guide, AGuardedControlHoldsATouchBackOnlyWhileItIsShown) {
  resume(4, newBase());
  guide().refresh(4, 10);
  MainUI& display = *world().mainUI;
  ASSERT_EQ(guide().targetControl.get(), display.btnShop);
  base().onBuildingSelect(true, &building(20101));
  play(1);
  ASSERT_TRUE(display.contextRow().contains(display.btnUpgrade));

  engine::ControlButton& ok = *base().buildOKButton;
  engine::ControlButton& cancel = *base().buildCancelButton;
  // Puts both buttons in known places, apart from each other and from (300, 320), the bare spot of
  // the map that is tried last.
  ok.setPosition(ok.getParent()->convertToNodeSpace({480, 320}));
  cancel.setPosition(cancel.getParent()->convertToNodeSpace({640, 320}));
  const auto heldBack = [](engine::Point at) {
    engine::Touch touch{.location = at, .previousLocation = at, .startLocation = at};
    return guide().ccTouchBegan(&touch);
  };

  // The list shown gives the visibility to set for the one case; nodes not listed stay as they
  // are. In the case of the hidden form the OK itself is visible, so the guide has to look at its
  // parents too.
  const struct {
    const char* story;
    engine::Node* touched;
    std::vector<std::pair<engine::Node*, bool>> shown;
    bool heldBack;
  } cases[] = {
      {"the target", display.btnShop, {}, false},
      {"another watched button", display.btnAddGems, {}, true},
      {"a watched button that the tutorial hides", display.btnMail, {}, false},
      {"a building button", display.btnUpgrade, {}, true},
      {"a building button on a hidden display", display.btnUpgrade, {{&display, false}}, false},
      {"the build OK", &ok, {{&ok, true}}, true},
      {"the build OK, hidden", &ok, {{&ok, false}}, false},
      {"the build OK of a hidden form", &ok, {{&ok, true}, {base().buildUI.get(), false}}, false},
      {"the build cancel", &cancel, {{&cancel, true}}, true},
      {"the build cancel, hidden", &cancel, {{&cancel, false}}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.story);
    std::vector<std::pair<engine::Node*, bool>> before;
    for (const auto& [node, visible] : each.shown) {
      before.emplace_back(node, node->isVisible());
      node->setVisible(visible);
    }
    EXPECT_EQ(heldBack(each.touched->worldBoundingBox().center()), each.heldBack);
    for (const auto& [node, visible] : before) node->setVisible(visible);
  }
  EXPECT_FALSE(heldBack({300, 320})) << "the map";
}

TEST_F(Guide, TheArmyStepPassesOverWhatIsDoneAlreadyAndNothingElse) {
  resume(8, newBase({{.bid = 30201, .x = 30, .y = 30}}));
  ASSERT_EQ(position(), std::pair(8, 0));

  base().curBuilding = &building(30201);
  guide().refresh(8, 10);
  EXPECT_EQ(position(), std::pair(8, 20));
  EXPECT_EQ(guide().targetControl.get(), world().mainUI->btnTroops);

  // The limit is 20: at 19 the guide still waits at sub-step 30, at 20 it moves on to 40.
  logic.troopSpaceUsed = 19;
  guide().refresh(8, 30);
  EXPECT_EQ(position(), std::pair(8, 30));
  logic.troopSpaceUsed = 20;
  guide().refresh(8, 30);
  EXPECT_EQ(position(), std::pair(8, 40));

  // A position that the script does not have stays where it is, and still counts as guiding.
  guide().refresh(8, 35);
  guide().next();
  EXPECT_EQ(position(), std::pair(8, 35));
  guide().refresh(99, 0);
  EXPECT_TRUE(guide().isGuiding());
}

// A sub-step can be reached by another way than the script's, for instance by a tap that the tutorial lets through for
// its target but that lands on a button above it. What it then waits for may never come.
TEST_F(Guide, ASubStepThatCannotBeDoneStartsItsStepOverAsARestartWould) {
  constexpr int kFirstHall = 20101;
  constexpr int kPump = 20301;
  resume(5, newBase({{.bid = kPump, .x = 30, .y = 30, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = 60}}));
  ASSERT_EQ(position(), std::pair(5, 60));

  // The guide is asked for from and ends up at to. Starting step 5 over leads straight on to
  // sub-step 60 while the well is at work, the same place that resume gave above. Once the well is
  // finished the step has nothing left to do, and (6, 0) follows.
  const struct {
    const char* story;
    int selected;
    kesh::BuildingState pump;
    std::pair<int, int> from;
    std::pair<int, int> to;
  } cases[] = {
      {"the well at work is selected", kPump, kesh::BUILDSTATE_BUILDING, {5, 70}, {5, 70}},
      {"the well at work is not selected", 0, kesh::BUILDSTATE_BUILDING, {5, 70}, {5, 60}},
      {"the town hall has no work to finish", kFirstHall, kesh::BUILDSTATE_BUILDING, {5, 70}, {5, 60}},
      {"the well is finished", kPump, kesh::BUILDSTATE_NORMAL, {5, 70}, {6, 0}},
      {"no building is being placed", 0, kesh::BUILDSTATE_BUILDING, {5, 50}, {5, 60}},
      {"the shop's categories are closed", 0, kesh::BUILDSTATE_BUILDING, {5, 30}, {5, 60}},
      {"the shop's page is closed", 0, kesh::BUILDSTATE_BUILDING, {5, 40}, {5, 60}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.story);
    // Selection and state are both set anew, so a case does not inherit them from the one before.
    base().curBuilding = each.selected ? &building(each.selected) : nullptr;
    building(kPump).record->state = each.pump;
    guide().refresh(each.from.first, each.from.second);
    EXPECT_EQ(position(), each.to);
  }
}

TEST_F(Guide, ABuildingThatFinishesWhileTheArrowIsOnItPassesItsFinishButtonToTheBubbleAfter) {
  const struct {
    int step;
    int buildingId;
    std::pair<int, int> to;
  } cases[] = {{5, 20301, {6, 0}}, {6, 20601, {6, 70}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.buildingId);
    resume(
        each.step,
        newBase({{.bid = each.buildingId, .x = 30, .y = 30, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = 60}}));
    ASSERT_TRUE(guide().targetBuilding);
    // The work has 60 seconds left, so after 61 it is finished while the building is still the
    // guide's target.
    passSeconds(61);
    EXPECT_EQ(building(each.buildingId).record->state, kesh::BUILDSTATE_NORMAL);
    EXPECT_EQ(position(), each.to);
  }
}

TEST_F(Guide, AWellThatIsStillBeingPlacedIsNotOnTheBase) {
  resume(5, newBase());
  // Adds the well without a place on the base: it becomes the current building and waits to be put
  // down.
  logic.addBuilding(20301, -1, -1);
  ASSERT_EQ(base().curBuilding, &building(20301));

  guide().refresh(5, 70);
  EXPECT_EQ(position(), std::pair(5, 0));
  guide().refresh(5, 60);
  EXPECT_EQ(position(), std::pair(5, 0));
  EXPECT_EQ(guide().targetBuilding, nullptr);
  // Sub-step 50 holds here because a building is being placed; without one the guide starts the
  // step over.
  guide().refresh(5, 50);
  EXPECT_EQ(position(), std::pair(5, 50));
}

TEST_F(Guide, ATownHallWhoseUpgradeHasBegunIsHurriedOn) {
  resume(11, {{.bid = 20101, .x = 40, .y = 40, .gold = 1000}, {.bid = 20201, .x = 20, .y = 20}});
  ASSERT_EQ(position(), std::pair(11, 0));
  int missing = 0;
  ASSERT_EQ(logic.upLevel(building(20101), missing), kesh::RESULT_OK);
  guide().refresh(11, 10);
  EXPECT_EQ(position(), std::pair(11, 40));
}

TEST_F(Guide, AsksForANameUntilThePlayerHasOne) {
  resume(10, newBase());
  EXPECT_EQ(position(), std::pair(11, 0));
  // A name made of uid_ and the player's number counts as none, so step 10 stays open. With the
  // name held before, resume passed over that step at once.
  logic.myInfo.name = formatString("uid_%d", kUid);
  guide().check(10, true);
  EXPECT_EQ(position(), std::pair(10, 0));
}

}  // namespace
