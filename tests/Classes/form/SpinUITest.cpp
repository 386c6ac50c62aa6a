/*
 * Plays the wheel of fortune from the server's announcement to the credited prize. The server
 * names the slot, the cost and the pool first, the button then starts the spin, and the prize is
 * booked and reported when the wheel stands. Each spin therefore needs an announcement of its own
 * before the press.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "form/SpinUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/ConfigValMgr.h"
#include "support/FormTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Wheel : public support::FormTest {
 protected:
  Wheel() {
    // Three rows serve 18 slots, and slots 10 to 18 repeat 1 to 9: slot 11 shows row 2. Slot 18
    // would show row 9, which is absent, and pays nothing.
    kesh::ConfigValMgr::getSingleton()->reloadFromMem(
        R"({"spin": [{"type": "gem_per", "val": 0.25}, {"type": "gold", "val": 100}, {"type": "oil", "val": 7}]})",
        false);
    enterGame();
    world().showSpinUI();
    play(0.5f);
    // Drops the requests of starting and opening, so the tests see just their own.
    takeRequests();
  }

  static SpinUI& form() { return *world().spinUI; }
  static bool enabled(std::string_view button) { return find<engine::ControlButton>(form(), button)->isEnabled(); }
  static float rotation() { return find(form(), "MainNode")->getRotation(); }

  void announce(int index, int cost = 20) {
    // The cost is sent as a text and the other two as numbers, so the form has to read both kinds.
    reply(formatString(R"({"cid": "spinaward", "index": %d, "cost": "%d", "pool": 1001})", index, cost));
  }

  void playUntilItStands() {
    // The limit on frames ends the test if the wheel never comes to rest. The close button is
    // locked during a spin, so its return marks the end.
    for (int frames = 0; frames < 2000 && !enabled("CloseBtn"); ++frames) frame();
    ASSERT_TRUE(enabled("CloseBtn"));
  }
};

TEST_F(Wheel, StopsOnEachAnnouncedSlotAndSettlesWithOneRequest) {
  for (const int index : {2, 18, 3, 11, 2}) {
    SCOPED_TRACE(index);
    const float before = rotation();
    announce(index);
    press(form(), "SpinBtn");
    playUntilItStands();
    // A slot covers 20 degrees, so slot 11 has to stop at 200. The wheel must turn forward by more
    // than three full rounds, even when the next slot lies behind the last one.
    EXPECT_EQ(std::fmod(rotation(), 360.0f), static_cast<float>(20 * (index - 1)));
    EXPECT_GT(rotation() - before, 1080);
    // Every spin but the first goes up behind the army, which keeps it apart from the one before it.
    const std::vector<std::string> sent = takeRequests();
    ASSERT_FALSE(sent.empty());
    // It carries the moment that the wheel stopped, at which the game credited the prize.
    const auto isSpin = [](const std::string& request) { return request.starts_with("spinctrl ctrl=2&curtime="); };
    EXPECT_TRUE(isSpin(sent.back())) << sent.back();
    EXPECT_EQ(std::ranges::count_if(sent, isSpin), 1);
    // The announcement is used up, and the button stays locked until the next one.
    EXPECT_FALSE(enabled("SpinBtn"));
    play(1.1f);
  }
  EXPECT_EQ(logic.myInfo.gem, kGems - 5 * 20);
  EXPECT_EQ(logic.myInfo.gold, 2300) << "slot 11 pays the gold that it shows, that of slot 2";
  EXPECT_EQ(logic.myInfo.oil, 2007) << "slot 18 shows and pays the row that the table lacks";

  const engine::Node& wheel = *find(form(), "MainNode");
  // A child's tag is its slot's index less one. Slot 18 won earlier while slot 1 never did, so
  // equal positions show that the prize went back to its place.
  EXPECT_NEAR(wheel.getChildByTag(17)->getPositionX(), wheel.getChildByTag(0)->getPositionX(), 0.01) << "slid back";
}

TEST_F(Wheel, PaysTheShareOfThePoolThatItShowsOnEitherHalfOfTheWheel) {
  int gems = kGems;
  for (const int index : {1, 10}) {
    SCOPED_TRACE(index);
    announce(index);
    // A quarter of the pool of 1001 is 250.25, shown and paid as 250. The share is taken of the
    // pool and not of the player's own gems.
    EXPECT_EQ(find(form(), "MainNode")->getChildByTag(index - 1)->getChildByTag<engine::BitmapLabel>(2)->getString(),
              "250");
    // Otherwise the sound of the first spin would satisfy the check on the second.
    audio.effects.clear();
    press(form(), "SpinBtn");
    playUntilItStands();
    EXPECT_THAT(audio.effects, Contains("jackpot_win.mp3"));
    play(1.1f);
    ASSERT_EQ(boxes().size(), 1u);
    press(*boxes().at(0), "BtnOK");
    gems += 250 - 20;
    EXPECT_EQ(logic.myInfo.gem, gems);
  }
}

// The stray replies name slot 2, which pays gold. Gold that stays at 2000, and oil that grows by 7
// twice, show that both spins kept to slot 3.
TEST_F(Wheel, AReplyDuringASpinChangesNothing) {
  for (int spin = 0; spin < 2; ++spin) {
    announce(3);
    press(form(), "SpinBtn");
    // On the second spin the first of these comes while the last prize is still sliding back.
    for (int stray = 0; stray < 2; ++stray) {
      play(0.7f);
      announce(2);
      EXPECT_FALSE(enabled("SpinBtn"));
    }
    playUntilItStands();
    play(1.1f);
  }
  EXPECT_EQ(logic.myInfo.oil, 2014);
  EXPECT_EQ(logic.myInfo.gold, 2000);
}

TEST_F(Wheel, TakesNothingForASpinThatCannotHappen) {
  // The slots run from 1 to 18. An announcement just outside that range must leave the press
  // without any effect, even a message box.
  for (const int index : {0, 19}) {
    announce(index);
    press(form(), "SpinBtn");
  }
  // One gem more than the player owns: the press brings the box, while the wheel and the balance
  // stay as they were.
  announce(2, kGems + 1);
  press(form(), "SpinBtn");
  play(1);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM));
  EXPECT_EQ(logic.myInfo.gem, kGems);
  EXPECT_EQ(rotation(), 0);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

}  // namespace
