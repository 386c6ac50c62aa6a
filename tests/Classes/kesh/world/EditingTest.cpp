/*
 * Plays finger gestures and purchases on a base and checks that the building in hand, the scene,
 * the logic's records and the requests to the server agree. A gesture goes through the scene,
 * which selects, lifts or drops a building, and a move reaches the record and the server once it
 * lands on an allowed spot. A new building follows another path: the logic puts it in hand, and it
 * stays there until it is confirmed or cancelled.
 */
#include <functional>
#include <random>

#include "WorldTest.h"
#include "kesh/shell/Listeners.h"
#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {
namespace {

// This is the corner cell by which the cannon is placed. Taps aim at {69, 69}, which lies inside
// its footprint.
constexpr Cell kCannon{71, 71};

class Editing : public WorldTest {
 protected:
  void openWithCannon() { open(starterBase({{10101, kCannon.x, kCannon.y}, {90001, 71, 21}})); }

  // Needs a building in hand, since the pointer is dereferenced. A failed assertion leaves just
  // this helper, and the calling test runs on.
  void confirm() {
    int missing = 0;
    ASSERT_EQ(logic.buildBuilding(*base.curBuilding, missing), RESULT_OK);
  }
};

TEST_F(Editing, ATapSelectsButAPanDoesNot) {
  openWithCannon();
  const engine::Point view = base.worldNode->getPosition();
  // A finger may stray 10 pixels and still tap; at 11 the gesture becomes a pan, which moves the
  // view and selects nothing.
  press({69, 69});
  moveBy({11, 0});
  lift({11, 0});
  EXPECT_EQ(base.curBuilding, nullptr);
  EXPECT_NEAR(base.worldNode->getPositionX(), view.x + 11, 1);

  press({69, 69});
  moveBy({10, 0});
  lift({10, 0});
  EXPECT_EQ(base.curBuilding, &at(kCannon));
  EXPECT_EQ(at(kCannon).placeState, PLACESTATE_MOVING);
  EXPECT_TRUE(base.moveArrows[0]->isVisible());

  tapCell({70, 20});
  EXPECT_EQ(at(kCannon).placeState, PLACESTATE_PLACED);
  EXPECT_EQ(at({71, 21}).placeState, PLACESTATE_FIXED);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Editing, ADragMovesTheSelectedBuildingByWholeTilesAndReportsIt) {
  openWithCannon();
  auto& cannon = at<LayeredBuilding>(kCannon);
  tapCell({69, 69});
  // The finger travels (2, -12) cells, so the corner goes from {71, 71} to {73, 59}. The request
  // carries each coordinate plus one, and the blocked terrain moves along with the building.
  dragCells({69, 69}, {71, 57});

  EXPECT_EQ(cannon.getCell(), (Cell{73, 59}));
  EXPECT_EQ(logic.findBuilding(73, 59), cannon.record);
  EXPECT_THAT(takeRequests(), ElementsAre("buildingctrl2 ctrl=2&bx=72&by=72&ex=74&ey=60"));
  EXPECT_EQ(base.curBuilding, nullptr);
  EXPECT_EQ(base.astar.terrain.get(70, 56), 10101);
  EXPECT_EQ(base.astar.terrain.get(68, 68), 0);

  play(1);
  EXPECT_EQ(cannon.bodySprite->getPosition(), PlayerScene::countScenePos(Cell{73, 59}) + engine::Point(28, 0))
      << "the hop of the selection must not pull the picture back";
  EXPECT_EQ(cannon.bodySprite->getZOrder(), (70 + 56) * 4 + 10);
  EXPECT_EQ(cannon.bodySprite->getColor(), engine::kWhite);
}

// The press counts as long at 450 ms, not at 449. In the second half the finger has moved 11
// pixels, so the same time no longer picks anything up.
TEST_F(Editing, ALongPressPicksUpUnlessTheFingerStrays) {
  openWithCannon();
  press({69, 69});
  base.onIdle(449);
  EXPECT_EQ(at(kCannon).placeState, PLACESTATE_PLACED);
  base.onIdle(1);
  EXPECT_EQ(at(kCannon).placeState, PLACESTATE_MOVING);
  EXPECT_TRUE(at(kCannon).touchMode);
  lift();
  EXPECT_EQ(base.curBuilding, nullptr);

  press({69, 69});
  moveBy({0, 11});
  base.onIdle(450);
  EXPECT_EQ(at(kCannon).placeState, PLACESTATE_PLACED);
}

TEST_F(Editing, ABuildingOnARefusedSpotGoesBackAtTheNextTapOrPurchase) {
  openWithCannon();
  Building& cannon = at(kCannon);
  // The purchase comes last because it leaves a new building in hand, whereas each round starts by
  // tapping the placed cannon.
  const std::function<void()> endings[] = {[this] { tapCell({10, 70}); }, [this] { logic.addBuilding(10101, -1, -1); }};
  for (const auto& end : endings) {
    tapCell({69, 69});
    dragCells({69, 69}, {39, 39});
    EXPECT_EQ(base.curBuilding, &cannon);
    EXPECT_EQ(shownImage(cannon.placeTile), "red_tile_3");

    end();
    EXPECT_EQ(cannon.getCell(), kCannon);
    EXPECT_EQ(cannon.placeState, PLACESTATE_PLACED);
    EXPECT_FALSE(base.getTileColor(false, 6)->isVisible());
    EXPECT_THAT(takeRequests(), IsEmpty());
  }
}

TEST_F(Editing, ATapOnACollectorOrItsIconCollects) {
  // The first tap on a collector with output collects and does not select; once it is empty, the
  // same tap selects it. The mine's 500 s bring 50 gold, at the rate of 10 per 100 s that the next
  // test uses.
  open(starterBase({{.bid = 20301, .x = 71, .y = 71, .producedSeconds = 1000},
                    {.bid = 20501, .x = 71, .y = 21, .producedSeconds = 500}}));
  tapCell({69, 69});
  EXPECT_EQ(logic.myInfo.oil, 2100);
  EXPECT_EQ(base.curBuilding, nullptr);
  tapCell({69, 69});
  EXPECT_EQ(base.curBuilding, &at({71, 71})) << "an empty one is selected";

  pressAt(at({71, 21}).statusIcon->worldBoundingBox().center());
  lift();
  EXPECT_EQ(logic.myInfo.gold, 2050);
}

TEST_F(Editing, TheIconOfACollectorThatWasJustBuiltTakesTaps) {
  open();
  logic.addBuilding(20501, 71, 71);
  Building& mine = *base.curBuilding;
  confirm();
  logic.finishBuilding(mine);
  base.unselectCurBuilding();
  // Read after the purchase is confirmed, so the price does not enter the comparison.
  const int gold = logic.myInfo.gold;
  base.onIdle(100'000);

  pressAt(mine.statusIcon->worldBoundingBox().center());
  lift();
  EXPECT_EQ(logic.myInfo.gold, gold + 10);
}

TEST_F(Editing, ABuildingHeldOverAnObstacleStaysInHandWhenThatIsCleared) {
  openWithCannon();
  Building& cannon = at(kCannon);
  Building& obstacle = at({71, 21});
  tapCell({69, 69});
  dragCells({69, 69}, {69, 19});
  // Both buildings now share a cell. Clearing the obstacle must therefore go by the object and not
  // by the place, or the cannon would be dropped from the hand.
  ASSERT_EQ(cannon.getCell(), obstacle.getCell());

  logic.finishBuilding(obstacle);
  EXPECT_EQ(base.curBuilding, &cannon);
}

TEST_F(Editing, TheNameMakesRoomForATimerThatStartsDuringTheSelection) {
  openWithCannon();
  tapCell({69, 69});
  Building& cannon = at(kCannon);
  const float height = cannon.labelNode->getPositionY();
  cannon.setTime(60, 60);
  EXPECT_EQ(cannon.labelNode->getPositionY(), height + 90);
  cannon.setTime(0, 0);
  EXPECT_EQ(cannon.labelNode->getPositionY(), height);
}

TEST_F(Editing, ANewBuildingAppearsOnAFreeSpotAndWaitsThereForItsButtons) {
  open();
  auto* ok = engine::ControlButton::create();
  ok->setContentSize({144, 144});
  base.setBuildUI(engine::Node::create(), ok, nullptr);
  logic.addBuilding(10101, -1, -1);
  Building* cannon = base.curBuilding;
  ASSERT_NE(cannon, nullptr);
  EXPECT_TRUE(cannon->canBuild());
  EXPECT_TRUE(ok->isVisible() && ok->isEnabled());

  // Tapping or dragging free ground would put down a placed building, but a new one has to stay in
  // hand until its buttons decide.
  tapCell({10, 70});
  dragCells({10, 70}, {14, 60});
  ASSERT_EQ(base.curBuilding, cannon);

  dragCells(cannon->getCell(), {39, 39});
  EXPECT_FALSE(ok->isEnabled());
  dragCells(cannon->getCell(), {71, 71});
  EXPECT_EQ(cannon->placeState, PLACESTATE_NEW);
  EXPECT_EQ(ok->getPosition(), PlayerScene::countScenePos(Cell{68, 68}) + engine::Point(28 + 144, 126 + 70));

  confirm();
  EXPECT_EQ(cannon->timeLeft, 60);
  EXPECT_TRUE(cannon->isFenceVisible());
  EXPECT_FALSE(ok->isVisible());
}

// The offers go on in steps of two cells, one tile, along x up to {81, 21} and then turn along y.
// The loop ends when confirming a wall brings no further one, which happens here after five.
TEST_F(Editing, EachNewWallOffersTheNextUntilTheLimit) {
  open();
  logic.addBuilding(10301, 77, 21);
  std::vector<Cell> offered;
  while (base.curBuilding) {
    offered.push_back(base.curBuilding->getCell());
    confirm();
  }
  EXPECT_THAT(offered, ElementsAre(Cell{77, 21}, Cell{79, 21}, Cell{81, 21}, Cell{81, 19}, Cell{81, 17}));
}

// The wall in hand exists both in the scene and as a record before it is paid for. Dropping it has
// to remove both, or the count of walls would stay at two.
TEST_F(Editing, APurchaseDropsTheOfferedWallWithItsRecord) {
  open();
  logic.addBuilding(10301, 71, 21);
  confirm();
  ASSERT_NE(logic.findBuilding(73, 21), nullptr);

  logic.addBuilding(10101, -1, -1);
  EXPECT_EQ(base.getBuilding(73, 21), nullptr);
  EXPECT_EQ(logic.findBuilding(73, 21), nullptr);
  EXPECT_EQ(logic.buildingNums.count(BUILDING_WALL), 1);
  EXPECT_EQ(logic.myInfo.busyWorkers, 0);
}

TEST_F(Editing, NoRunOfGesturesLeavesTheSceneAndTheRecordsApart) {
  // Raises the limits so far that 1500 random steps do not run into them.
  support::amendTownhall("Name,Wall,Cannon\n1,500,500");
  open(joined(joined(wallRun({31, 41}, {2, 0}, 8), wallRun({37, 43}, {0, 2}, 4)),
              {{20101, 41, 37}, {20201, 47, 47}, {90001, 33, 47}, {10201, 51, 37}}));
  // The fixed seed repeats the same run, so the step named in a failure can be reached again.
  std::mt19937 random(7);
  const auto somewhere = [&] {
    return Cell{28 + static_cast<int>(random() % 24), 30 + static_cast<int>(random() % 24)};
  };
  const auto isCurrent = [this](PlaceState state) { return base.curBuilding && base.curBuilding->placeState == state; };
  int missing = 0;
  const std::function<void()> gestures[] = {
      [&] { tapCell(somewhere()); },
      [&] { dragCells(base.curBuilding ? base.curBuilding->getCell() : somewhere(), somewhere()); },
      [&] { tapCell(base.buildings[random() % base.buildings.size()]->getCell()); },
      [&] {
        if (!base.selectedWallRow.empty()) return base.rotationSelectWall_line();
        if (isCurrent(PLACESTATE_MOVING)) base.selectWall_line();
      },
      [&] {
        // While no building is new, a purchase starts in one of four calls. Otherwise a third of
        // the calls confirm it, paid from the 50 gold just granted, and whatever is still new
        // afterwards, including a wall offered next, is cancelled so that other gestures get their
        // turn.
        if (!isCurrent(PLACESTATE_NEW)) return random() % 4 == 0 ? logic.addBuilding(10301, -1, -1) : void();
        logic.chgGold(50);
        if (random() % 3 == 0) logic.buildBuilding(*base.curBuilding, missing);
        if (isCurrent(PLACESTATE_NEW)) logic.cancelFirstBuinding(*base.curBuilding);
      },
  };
  for (int step = 0; step < 1500; ++step) {
    gestures[random() % std::size(gestures)]();
    base.onIdle(kFrameMs);
    frame();
    ASSERT_EQ(base.buildings.size(), logic.myBuildings.size()) << "after step " << step;
    for (const auto& building : base.buildings) {
      // Buildings in hand, alone or as a row of walls, may stand away from their records, so they
      // are left out. A lifted row may also lie over others, which is why the free-spot check
      // waits until no row is selected.
      if (building.get() == base.curBuilding || base.isSelectWall_line(building.get())) continue;
      ASSERT_EQ(building->placeState, PLACESTATE_PLACED) << "after step " << step;
      ASSERT_EQ(building->getCell(), (Cell{building->record->x, building->record->y})) << "after step " << step;
      ASSERT_TRUE(!base.selectedWallRow.empty() || building->canBuild()) << "after step " << step;
    }
  }
}

TEST_F(Editing, AVisitorSelectsButMovesNothing) {
  showOther(GAMEMODE_VISIT, {{10101, kCannon.x, kCannon.y}});
  tapCell({69, 69});
  EXPECT_NE(at(kCannon).labelNode, nullptr);
  dragCells({69, 69}, {59, 59});
  EXPECT_EQ(base.curBuilding, nullptr);
  EXPECT_EQ(at(kCannon).labelNode, nullptr);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Editing, AListenerMayLeaveDuringABroadcast) {
  // The first listener has no victim and asks to remove null, and the second asks again for one
  // already gone; neither may do harm. All three hear the first broadcast, then just the second is
  // left, which gives 1, 2 and 1.
  struct Listener : SelectBuildingListener {
    void onSelect(bool, Building*) override {
      ++calls;
      PlayerScene::getSingleton()->removeSelectBuildingListener(victim);
    }
    SelectBuildingListener* victim = nullptr;
    int calls = 0;
  } first, second, third;
  second.victim = &first;
  third.victim = &third;
  for (Listener* listener : {&first, &second, &third}) base.addSelectBuildingListener(listener);
  base.onBuildingSelect(false, nullptr);
  base.onBuildingSelect(false, nullptr);
  EXPECT_THAT((std::array{first.calls, second.calls, third.calls}), ElementsAre(1, 2, 1));
}

}  // namespace
}  // namespace kesh
