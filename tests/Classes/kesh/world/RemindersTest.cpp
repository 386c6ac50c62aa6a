/*
 * Checks which reminders are scheduled when the game is paused: one for each building site, and
 * one for the moment when the troops in training will have filled the camps. Each test sets up
 * builders or barracks, runs the scheduling and reads the recorded platform calls, whose first
 * argument is the delay in seconds and whose second is the text.
 */
#include <limits>
#include <list>
#include <string>
#include <variant>

#include "WorldTest.h"

namespace kesh {
namespace {

class Reminders : public WorldTest {
 protected:
  /// The seconds of the reminders that a pause would schedule.
  std::vector<int> schedule() {
    // Calls from earlier rounds are dropped first, so the result belongs to this pass alone. The
    // new calls stay recorded, and a test can read their texts afterwards.
    platform.calls.clear();
    base.onProcPushMsg();
    std::vector<int> seconds;
    for (const auto& call : platform.callsOf("fireNotification"))
      seconds.push_back(std::get<int>(call.arguments.at(0)));
    return seconds;
  }
};

TEST_F(Reminders, ComeWhenTheBuildersAreDone) {
  content.write("strings.plist", R"(<plist><dict>
      <key>building_build_complete</key><string>%s is built</string>
      <key>building_upgrade_complete</key><string>%s is now level %d</string></dict></plist>)");
  open(starterBase({{10101, 71, 71, BUILDSTATE_BUILDING, 50}, {10102, 71, 51, BUILDSTATE_UPGRADING, 600}}));
  EXPECT_THAT(schedule(), ElementsAre(50, 600));
  std::vector<std::string> texts;
  for (const auto& call : platform.callsOf("fireNotification"))
    texts.push_back(std::get<std::string>(call.arguments.at(1)));
  EXPECT_THAT(texts, ElementsAre("Cannon is built", "Cannon is now level 2"));
  logic.gameMode = GAMEMODE_VISIT;
  EXPECT_THAT(schedule(), IsEmpty());
}

TEST_F(Reminders, ComeWhenTrainingWillHaveFilledTheCamps) {
  struct Queue {
    int secondsLeft;
    std::list<BarrackSoldierInfo> soldiers;
  };
  constexpr int kFighter = 10101;
  constexpr int kGiant = 10401;
  constexpr int kMost = std::numeric_limits<int>::max();
  // A soldier entry holds the id, the seconds for one unit and the number of units. A fighter
  // takes up 1 space and a giant 5. With 6 free, the fighter is done after 20 seconds and the
  // first giant after 20 + 120 = 140, which fills the camp. In the last case the second fighter
  // would be due past the largest int, so the delay stops there instead of wrapping to a negative
  // number.
  const struct {
    const char* story;
    int freeSpace;
    std::vector<Queue> queues;
    std::vector<int> expected;
  } cases[] = {
      {"two barracks at once", 10, {{30, {{kGiant, 120, 1}}}, {30, {{kGiant, 120, 1}}}}, {30}},
      {"one after another", 2, {{20, {{kFighter, 25, 4}}}}, {45}},
      {"beside an idle barracks", 2, {{0, {}}, {20, {{kFighter, 25, 4}}}}, {45}},
      {"on into the next entry", 6, {{20, {{kFighter, 25, 1}, {kGiant, 120, 2}}}}, {140}},
      {"the queues run dry", 6, {{20, {{kFighter, 25, 5}}}}, {}},
      {"full already", 0, {{20, {{kFighter, 25, 5}}}}, {}},
      {"at the end of time", 2, {{kMost, {{kFighter, 25, 3}}}}, {kMost}},
  };
  open();
  for (const auto& [story, freeSpace, queues, expected] : cases) {
    // The camp holds no soldiers, so its whole capacity counts as free space.
    logic.myTroophousings.begin()->second.maxSpace = freeSpace;
    logic.myBarracks.clear();
    for (const Queue& queue : queues) {
      // The key is the size before the insertion, which numbers the barracks 0, 1 and so on.
      BarrackInfo& barracks = logic.myBarracks[static_cast<int>(logic.myBarracks.size())];
      barracks.lastTime = queue.secondsLeft;
      barracks.soldiers = queue.soldiers;
    }
    EXPECT_EQ(schedule(), expected) << story;
  }
}

}  // namespace
}  // namespace kesh
