#include <algorithm>
#include <limits>

#include "GameLayer.h"
#include "GameWorld.h"
#include "WorldTest.h"

namespace kesh {
namespace {

using Kind = FightCtrlKind;

constexpr int kFighter = 10101;

class Replay : public WorldTest {
 protected:
  void start(const std::vector<FightCtrl>& records) {
    showOther(GAMEMODE_REPLAY, {{20101, 41, 41}, {20201, 61, 61}});
    logic.fightLog.restart();
    logic.fightLog.addInit({Kind::InitBuilding, 20101, 0, 41, 41, BUILDSTATE_NORMAL});
    for (const FightCtrl& record : records) logic.fightLog.addCtrl(record);
    logic.fightStopped = false;
    base.onReplay();
    engine::runPostedTasks();
    takeNotifications();
  }
};

// A record plays at the point of the step that wrote it: what the step's fighting did, or what came between two
// steps, once the step has ended; a held finger's drop in the middle of its step, before the field moves. A log of the
// wall clock may miss the end of a step by a millisecond.
TEST_F(Replay, PlaysEachRecordWhereItsStepWroteIt) {
  start({{Kind::DestroyBuidling, 2, 501},
         {Kind::DropSoldier, kFighter, 510, 10, 10},
         {Kind::KillAtkSoldier, 1, 520},
         {Kind::EndFight, 0, 9000}});
  for (int step = 0; step < 24; ++step) base.onIdle(20);
  EXPECT_FALSE(building(20201).isEmptyHP());

  base.onIdle(20);
  EXPECT_EQ(base.battleClock, 500);
  EXPECT_TRUE(building(20201).isEmptyHP());
  EXPECT_TRUE(base.sideLists[kAttackers].empty());

  base.onIdle(20);
  EXPECT_EQ(base.battleClock, 520);
  ASSERT_EQ(base.sideLists[kAttackers].size(), 1u);
  EXPECT_FALSE(base.sideLists[kAttackers][0]->isAlive());
}

// Steps of 1/60 s, which the scene takes in whole milliseconds, keep the battle's clock in step with the seconds.
TEST_F(Replay, SixtyStepsAreASecond) {
  start({{Kind::EndFight, 0, 9000}});
  for (int frame = 0; frame < 60; ++frame) base.onFrame(kFrame * 1000);
  EXPECT_EQ(base.battleClock, 1000);
}

// Units choose their targets as in the battle; once the next record has come and a second has passed, the log puts
// right those that chose otherwise.
TEST_F(Replay, ALoggedTargetPutsRightAWholeRunThatChoseOtherwise) {
  std::vector<FightCtrl> records(4, {Kind::DropSoldier, kFighter, 0, 10, 10});
  records.push_back({Kind::ChgAtkDest, FightCtrl::packRun(2, 3), 0, FIGHT_TARGET_BUILDING, 2});
  records.push_back({Kind::KillDefSoldier, 99, 20});
  records.push_back({Kind::EndFight, 0, 9000});
  start(records);
  const auto targets = [this] {
    std::vector<int> ids;
    for (const auto& unit : base.sideLists[kAttackers]) ids.push_back(static_cast<Building*>(unit->target)->buildingId);
    return ids;
  };
  for (int frame = 0; frame < 58; ++frame) base.onIdle(17);
  EXPECT_THAT(targets(), ElementsAre(20101, 20101, 20101, 20101));
  base.onIdle(17);
  EXPECT_THAT(targets(), ElementsAre(20101, 20201, 20201, 20101));
}

TEST_F(Replay, PassesOverNonsenseAndEndsOnce) {
  constexpr int kHuge = std::numeric_limits<int>::max();
  start({{Kind{77}, 1},
         {Kind::KillDefSoldier, 9},
         {Kind::DestroyBuidling, -1},
         {Kind::UseSkill, 5},
         {Kind::SoldierOutBuilding, 1, 0, 55555},
         {Kind::ChgDefDest, -kHuge},
         {Kind::ChgAtkDest, kHuge},
         {Kind::DropSoldier, 55555, -kHuge, kHuge, -kHuge}});
  base.setReplaySpeed(4);
  for (int i = 0; i < 5; ++i) base.onIdle(kFrameMs);
  EXPECT_EQ(std::ranges::count(takeNotifications(), NOTIFY_REPLAY_END), 1);
  EXPECT_TRUE(logic.fightStopped);
  EXPECT_EQ(base.countBuildingNums(), 2);

  base.onStopReplay();
  EXPECT_EQ(engine::scheduler().getTimeScale(), 1);
}

class LiveAttack : public WorldTest {
 protected:
  LiveAttack() {
    showOther(GAMEMODE_REALATTACK, {{20101, 41, 41}, {20201, 61, 61}});
    logic.addFightSoldierInfo(kFighter, 10);
    logic.fightSoldierTotal = 10;
    logic.setSoldier2Fight(kFighter);
  }

  std::size_t dropped() const { return base.sideLists[kAttackers].size(); }
};

TEST_F(LiveAttack, ATapDropsATroopButAPanOrAPinchDoesNot) {
  press({20, 20});
  lift({21, 0});
  EXPECT_EQ(dropped(), 0u);
  press({20, 20});
  lift({20, 0});
  EXPECT_EQ(dropped(), 1u);
  press({20, 20});
  base.dropOnRelease = false;
  lift();
  EXPECT_EQ(dropped(), 1u);
}

TEST_F(LiveAttack, AHeldFingerKeepsDroppingWhereItIs) {
  const engine::RefPtr<GameWorld> world = GameWorld::create();
  const engine::RefPtr<GameLayer> layer = GameLayer::create();
  world->gameLayer = layer;
  logic.gameMode = GAMEMODE_REALATTACK;
  const engine::Point finger = onScreen({20, 20});
  layer->touchPoints[0] = {.x = static_cast<int>(finger.x), .y = static_cast<int>(finger.y)};

  pressAt(finger);
  std::vector<int> moments;
  for (int now = 10; now <= 1000; now += 10) {
    base.onIdle(10);
    if (dropped() > moments.size()) moments.push_back(now);
  }
  EXPECT_THAT(moments, ElementsAre(450, 610, 770, 930));

  // The first drop began the battle, before its first step; the others came in the middle of their steps.
  std::vector<int> stamps;
  for (const FightCtrl& record : logic.fightLog.ctrlRecords()) {
    if (record.kind == Kind::DropSoldier) stamps.push_back(record.time);
  }
  EXPECT_THAT(stamps, ElementsAre(0, 155, 315, 475));
  EXPECT_EQ(base.battleClock, 1000 - 450);
}

TEST_F(LiveAttack, LogsTheNewTargetOfAUnitWhoseBuildingHasFallen) {
  logic.dropSoldier2Fight(kFighter, 30, 30);
  building(20101).chgHP(-5000, false, false);
  for (int i = 0; i < 300; ++i) {
    base.onIdle(kFrameMs);
    frame();
  }
  const FightCtrl last = logic.fightLog.ctrlRecords().back();
  EXPECT_EQ(last.kind, Kind::ChgAtkDest);
  EXPECT_EQ(last.id, FightCtrl::packRun(1, 1));
  EXPECT_EQ(last.param2, building(20201).battleIndex);

  building(20201).chgHP(-5000, false, false);
  takeNotifications();
  base.onIdle(kFrameMs);
  EXPECT_THAT(takeNotifications(), ElementsAre(NOTIFY_ATTACK_END));
}

}  // namespace
}  // namespace kesh
