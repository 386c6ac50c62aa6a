/*
 * Plays the barracks form in a running game: cells on top train troops, slots below show the queue
 * and take troops back. Tests amend the balance tables first, then open the form, and then touch
 * it for a number of frames. Results are read from the queue, the money and the pictures on the
 * cells, so a change in training speed, cost or room shifts the expected numbers.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>

#include "form/BarrackUI.h"
#include "form/SoldierItem.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/world/buildings/Building.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using engine::TouchPhase;
using support::starterBase;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kBarracks = 30201;
constexpr int kBetterBarracks = 30202;
constexpr int kFighter = 10101;

class BarracksForm : public support::FormTest {
 protected:
  // Call it after amending the tables. The barracks must be selected before the form is shown, and
  // a failed assertion here leaves only this helper, not the test that called it.
  void open(const support::Plots& more = {}) {
    enterGame(starterBase(more));
    base().selectBuilding(building(kBarracks));
    world().showBarrackUI();
    ASSERT_NE(world().barrackUI, nullptr);
  }

  /// The first barracks has room for 200 troops of any kind, each of which costs 1.
  static void makeTrainingEasy() {
    support::amendBuildings("ID,HousingSpace\n30201,200");
    support::amendTroops("ID,BarrackLevel,HousingSpace,TrainingCost\n*,1,1,1");
  }

  static BarrackUI& form() { return *world().barrackUI; }
  static SoldierItem& cell(int index) { return *form().cells.at(index); }
  static engine::Node& slot(int index) { return *find(form(), "TrainView")->getChildren().at(index); }
  static bool shows(const SoldierItem& item, const std::string& picture) {
    // Compares the frames themselves, so the name must be one that the image manager can resolve.
    return item.btnTrain->getBackground(engine::ControlState::Normal)->getFrame() ==
           kesh::ImgMgr::getSingleton()->getFrame(picture);
  }

  /// Each step is a frame that outlasts the hold's threshold.
  void hold(const engine::Node& item, int steps) {
    // The point is fixed before the touch, so it stays put when the slot changes or disappears
    // during the hold.
    const engine::Point at = item.worldBoundingBox().center();
    touch(TouchPhase::Began, at);
    for (int step = 0; step < steps; ++step) frame(step == 0 ? 0.51f : 0.11f);
    touch(TouchPhase::Ended, at);
  }
};

TEST_F(BarracksForm, AHoldSpeedsUpAndAHeldSlotStopsWithItsEntry) {
  makeTrainingEasy();
  open();
  hold(cell(0), 14);
  // The touch gives 1, the first ten steps 1 each and the next four 3 each: 1 + 10 + 12 = 23.
  EXPECT_EQ(form().queuedSpace(), 1 + 10 + 4 * 3);
  // Time after the release must add nothing.
  play(0.6f);
  EXPECT_EQ(form().queuedSpace(), 23);

  hold(cell(1), 21);
  // The pace keeps rising: five steps of 4 follow, then 5 a step, which makes 53 on top of the 23.
  EXPECT_EQ(form().queuedSpace(), 23 + 1 + 10 + 4 * 3 + 5 * 4 + 2 * 5);

  // Removing speeds up in the same way, so step 14 takes the last of the 23. The second entry then
  // moves into this slot, and step 15 must not touch its 53.
  hold(slot(0), 15);
  EXPECT_EQ(textOf(slot(0), "TrainNums"), "53x");
  EXPECT_EQ(form().queuedSpace(), 53);
  hold(slot(0), 30);
  EXPECT_FALSE(slot(0).isVisible());
  // Every troop taken back is refunded, so the elixir is where it began.
  EXPECT_EQ(logic.getMoney(kesh::MONEY_OIL), 2000);
}

TEST_F(BarracksForm, AHeldSlotWhoseEntryEndsInTrainingLeavesTheNextEntryAlone) {
  makeTrainingEasy();
  support::amendTroops("ID,TrainingTime\n*,2");
  open();
  tap(cell(0));
  tap(cell(0));
  for (int troop = 0; troop < 3; ++troop) tap(cell(1));
  play(1.9f);
  // The touch takes one of the two, and the first frame carries the other past its 2 seconds of
  // training. The hold goes on for 11 more frames, but the three of the next entry must stay; the
  // whole takes about 3.6 seconds, too short for one of them to finish.
  hold(slot(0), 12);
  EXPECT_EQ(textOf(slot(0), "TrainNums"), "3x");
  EXPECT_EQ(form().queuedSpace(), 3);
}

TEST_F(BarracksForm, EntriesWithoutASlotCountInTheTimeAndThePrice) {
  makeTrainingEasy();
  open();
  for (int kind = 0; kind < 7; ++kind) tap(cell(kind));
  EXPECT_TRUE(slot(4).isVisible());
  EXPECT_EQ(textOf(form(), "TotalTime"), "15m 15s");
  EXPECT_EQ(form().btnFinishTrain->getChildByTag<engine::BitmapLabel>(1)->getString(), "3");

  // One gem short of the price of 3, so the press only brings the message and the queue stays.
  logic.myInfo.gem = 2;
  press(form(), "BtnFinishTrain");
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM));
  EXPECT_EQ(form().queuedSpace(), 7);
}

TEST_F(BarracksForm, SlidingSkipsABarracksUnderUpgradeAndUnlocksTheTroopsOfTheNext) {
  // The barracks are numbered in order: 0 is the starter's, 1 is being upgraded and 2 is ready.
  open({{.bid = kBetterBarracks, .x = 66, .y = 20, .state = kesh::BUILDSTATE_UPGRADING, .secondsLeft = 500},
        {.bid = kBetterBarracks, .x = 66, .y = 40}});
  // The ending of the picture tells the state: _1 for a troop that cannot be trained at all, none
  // for one that can, and _0 later on for one that is refused for now.
  EXPECT_TRUE(shows(cell(1), "player1_102_1"));
  tap(cell(1));
  EXPECT_EQ(form().queuedSpace(), 0);

  // With only two usable barracks, both buttons lead from 0 to 2 and back.
  for (const char* button : {"BtnNext", "BtnPrev"}) {
    SCOPED_TRACE(button);
    press(form(), button);
    // Tapped while the slide still runs; the queue of the barracks being left must be empty on
    // return.
    tap(cell(0));
    play(0.3f);
    EXPECT_EQ(form().queue()->barrackId, 2);
    EXPECT_TRUE(shows(cell(1), "player1_102"));

    press(form(), button);
    play(0.3f);
    EXPECT_EQ(form().queue()->barrackId, 0);
    EXPECT_EQ(form().queuedSpace(), 0);
  }
}

TEST_F(BarracksForm, AHoldEndsWithTheElixirOrTheRoom) {
  open();
  EXPECT_FALSE(find(form(), "BtnNext")->isVisible());
  logic.myInfo.oil = 60;
  hold(cell(0), 5);
  // At 25 each, 60 elixir pay for two, and the remaining 10 turn the cost red.
  EXPECT_EQ(form().queuedSpace(), 2);
  EXPECT_EQ(find(cell(0), "TrainCostNum")->getColor(), engine::kRed);

  logic.myInfo.oil = 1000;
  hold(cell(0), 20);
  // Now the room is the limit: 18 join the two already queued, and 550 elixir are left over.
  EXPECT_EQ(logic.getMoney(kesh::MONEY_OIL), 1000 - 18 * 25);
  EXPECT_TRUE(shows(cell(0), "player1_101_0"));
}

TEST_F(BarracksForm, AQueueThatTakesMoreSpaceThan32BitsHoldIsFullAndTooBigForTheCamps) {
  support::amendTroops("ID,HousingSpace\n*,10000");
  open();
  Json::Value queue;
  queue["cid"] = "barrackinfo";
  queue["barrackid"] = 0;
  queue["nums"] = 30;
  for (int i = 0; i < 30; ++i) {
    // 30 entries of 10000 troops with 10000 space each make 3,000,000,000, above the int limit of
    // 2,147,483,647. The sum has to stop at that limit, since a wrapped negative value would look
    // like free room.
    queue["pid" + std::to_string(i)] = kFighter;
    queue["num" + std::to_string(i)] = 10000;
  }
  reply(queue);
  play(1.1f);
  EXPECT_EQ(form().queuedSpace(), std::numeric_limits<int>::max());
  EXPECT_TRUE(find(form(), "TroopsFullTip")->isVisible());
  EXPECT_FALSE(form().btnFinishTrain->isEnabled());
}

TEST_F(BarracksForm, ATroopThatTheTableLacksIsUnavailable) {
  open();
  logic.myInfo.soldierLevels[0] = kFighter + 8;
  // One tap before the form has had time to refresh and one after it; neither may queue a troop
  // without a table row.
  tap(cell(0));
  play(1.1f);
  tap(cell(0));
  EXPECT_THAT(form().queue()->soldiers, IsEmpty());
  EXPECT_TRUE(shows(cell(0), "player1_101_1"));
}

TEST_F(BarracksForm, ATapThatClosesTheFormInTheTutorialMovesItOnOnceAndStartsNoHold) {
  open();
  for (int i = 0; i < 20; ++i) logic.addSoldier(kFighter, nullptr);
  kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  guide.step = 8;
  guide.subStep = 40;
  // Taken beforehand because the touch closes the form, after which form() has nothing to refer
  // to.
  const kesh::BarrackInfo& queue = *form().queue();

  // The touch trains one troop and closes the form, so the three frames that follow must neither
  // add more nor move the guide past the start of step 9.
  hold(cell(0), 3);
  EXPECT_EQ(world().barrackUI, nullptr);
  EXPECT_EQ(queue.soldiers.front().nums, 1);
  EXPECT_EQ(std::pair(guide.step, guide.subStep), std::pair(9, 0));
}

}  // namespace
