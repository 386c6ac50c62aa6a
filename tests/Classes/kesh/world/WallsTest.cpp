/*
 * Checks wall pieces as neighbours and as rows: the joints drawn between them, the runs that
 * attackers weigh up, and the selecting, moving, turning and putting back of a whole line. Tests
 * lay out walls with wallRun and joined, act through taps and drags, and then compare joints,
 * cells and the requests sent. A row counts as settled once the selection is empty and each piece
 * stands on the cell in its record.
 */
#include "WorldTest.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

// A wall is two cells wide, so the next piece of a run stands two cells further on.
constexpr Cell kAlongX{2, 0};
constexpr Cell kAlongY{0, 2};

class Walls : public WorldTest {
 protected:
  // Throws if no building stands on the cell or if the one there is not a wall, which ends the
  // test at once.
  Building_Wall& wall(Cell cell) { return at<Building_Wall>(cell); }

  /// "x" and "y" for the joints that a wall shows.
  std::string jointsOf(Cell cell) {
    // A joint belongs to the piece with the higher coordinate: of the walls at x = 21 and x = 23,
    // the one at 23 shows "x".
    return std::string(wall(cell).xSidePiece->isVisible() ? "x" : "") + (wall(cell).ySidePiece->isVisible() ? "y" : "");
  }

  void selectRow(Cell cell) {
    tapCell(cell);
    base.selectWall_line();
  }

  std::vector<Cell> rowCells() const {
    std::vector<Cell> cells;
    for (const Building_Wall* piece : base.selectedWallRow) cells.push_back(piece->getCell());
    return cells;
  }

  void expectAllStandingOnTheirRecords() {
    EXPECT_THAT(base.selectedWallRow, IsEmpty());
    for (const auto& piece : base.buildings) {
      if (piece->classCode != BUILDINGTYPE_WALL) continue;
      EXPECT_EQ(piece->placeState, PLACESTATE_PLACED);
      EXPECT_EQ(piece->getCell(), (Cell{piece->record->x, piece->record->y}));
      EXPECT_EQ(piece->placeTile, nullptr);
      // Lifted pieces are drawn at kLifted or above, so a lower depth shows that the piece is back
      // among the standing buildings.
      EXPECT_LT(wall(piece->getCell()).postSprite->getParent()->getZOrder(), depth::kLifted);
    }
  }
};

TEST_F(Walls, JoinInWhateverOrderTheyLoadAndPartWhenOneIsCarriedOff) {
  open({{10301, 25, 21}, {10301, 23, 23}, {10301, 23, 21}, {10301, 21, 21}});
  EXPECT_THAT((std::array{jointsOf({21, 21}), jointsOf({23, 21}), jointsOf({25, 21}), jointsOf({23, 23})}),
              ElementsAre("", "x", "x", "y"));

  tapCell({23, 21});
  dragCells({23, 21}, {25, 23});
  // The wall now has one neighbour at x = 23 and one at y = 21, so it carries both joints itself,
  // while the two it left behind lose theirs.
  EXPECT_THAT((std::array{jointsOf({25, 21}), jointsOf({23, 23}), jointsOf({25, 23})}), ElementsAre("", "", "xy"));
}

TEST_F(Walls, ACancelledWallLeavesNoJointBehindAndAnUpgradedOneKeepsIt) {
  support::amendBuildings("ID,BuildingType,BuildingWidth,Hitpoints\n10302,5,1,300");
  open(wallRun({23, 21}, kAlongX, 2));
  logic.addBuilding(10301, 41, 41);
  dragCells({41, 41}, {21, 21});
  ASSERT_EQ(jointsOf({23, 21}), "x");
  // The cancelled wall at (21, 21) was the lower neighbour, so the joint to clear is on the wall
  // that stays.
  logic.cancelFirstBuinding(*base.curBuilding);
  EXPECT_EQ(jointsOf({23, 21}), "");

  UserBuildingInfo* record = wall({23, 21}).record;
  ++record->bid;
  ASSERT_NE(base.onUpdateBuilding(record), nullptr);
  EXPECT_EQ(jointsOf({25, 21}), "x");
}

TEST_F(Walls, AreWorthBreakingBetweenTwoRunsOfThree) {
  // The piece at (41, 41) needs two arms of at least three pieces each. In a run of five it has
  // two on either side, in a run of seven three. An arm may bend: (43, 41), (43, 43) and (43, 45)
  // count as three. It does not count as such when it turns to the side where the other arm
  // already runs, as from (41, 43) to (39, 43).
  const struct {
    const char* shape;
    Plots walls;
    bool expected;
  } cases[] = {
      {"middle of five", wallRun({37, 41}, kAlongX, 5), false},
      {"middle of seven", wallRun({35, 41}, kAlongX, 7), true},
      {"end of seven", wallRun({41, 41}, kAlongX, 7), false},
      {"corner", joined(wallRun({41, 41}, kAlongX, 4), wallRun({41, 43}, kAlongY, 3)), true},
      {"corner with a short arm", joined(wallRun({41, 41}, kAlongX, 4), wallRun({41, 43}, kAlongY, 2)), false},
      {"an arm that bends", joined(wallRun({35, 41}, kAlongX, 5), wallRun({43, 43}, kAlongY, 2)), true},
      {"an arm that turns the counted way", joined(wallRun({35, 41}, kAlongX, 4), wallRun({41, 43}, {-2, 0}, 3)),
       false},
  };
  for (const auto& [shape, walls, expected] : cases) {
    showOther(GAMEMODE_REALATTACK, walls);
    EXPECT_EQ(wall({41, 41}).isTargetWall(), expected) << shape;
  }
}

TEST_F(Walls, ABreachSplitsOffThePiecesBeforeIt) {
  showOther(GAMEMODE_REALATTACK, joined(wallRun({11, 21}, kAlongX, 10), wallRun({11, 41}, kAlongX, 3)));
  EXPECT_EQ(wall({11, 21}).getCmbWallNums(), 10);
  EXPECT_EQ(wall({11, 41}).getCmbWallNums(), 3);

  wall({15, 21}).chgHP(-1000, false, false);
  EXPECT_EQ(base.isWall(15, 21), nullptr);
  // The two pieces before the breach are counted anew, while those behind it go on reporting the
  // 10 of the whole run.
  EXPECT_EQ(wall({13, 21}).getCmbWallNums(), 2);
  EXPECT_EQ(wall({17, 21}).getCmbWallNums(), 10);
  EXPECT_THAT((std::array{jointsOf({13, 21}), jointsOf({15, 21}), jointsOf({17, 21})}), ElementsAre("x", "", ""));
}

TEST_F(Walls, ARowRunsAlongTheLongerLine) {
  open(joined(joined(wallRun({21, 21}, kAlongX, 2), wallRun({21, 23}, kAlongY, 1)),
              {{10301, 23, 19}, {10301, 23, 17}, {10301, 51, 51}}));
  selectRow({21, 21});
  EXPECT_THAT(rowCells(), ElementsAre(Cell{21, 21}, Cell{23, 21})) << "a tie goes to x";
  base.unselectCurBuilding();
  selectRow({23, 21});
  // Three pieces lie along y through (23, 21) and only two along x, so the longer line wins.
  EXPECT_THAT(rowCells(), ElementsAre(Cell{23, 17}, Cell{23, 19}, Cell{23, 21}));
  base.unselectCurBuilding();
  tapCell({51, 51});
  EXPECT_FALSE(base.canSelectWall_line());
}

TEST_F(Walls, ARowMovesAsOneStopsAtTheEdgeAndReportsEveryPiece) {
  open(wallRun({15, 7}, kAlongX, 3));
  selectRow({17, 7});
  dragCells({15, 7}, {1, 7});
  // The drag asks for 14 cells to the left, which would put the first piece on x = 1. The row
  // stops after 12, with its first piece on x = 3, and keeps its spacing.
  EXPECT_THAT((std::array{jointsOf({3, 7}), jointsOf({5, 7}), jointsOf({7, 7})}), ElementsAre("", "x", "x"));
  EXPECT_EQ(takeRequests().size(), 3u);
  expectAllStandingOnTheirRecords();

  selectRow({5, 7});
  tapCell({41, 41});
  EXPECT_EQ(takeRequests().size(), 3u) << "moved or not";
}

TEST_F(Walls, ARowTurnsAboutTheSelectedPieceWithinTheBuildArea) {
  open(wallRun({5, 5}, kAlongX, 3));
  Building* first = &wall({5, 5});
  selectRow({9, 5});
  base.rotationSelectWall_line();
  // Turned about (9, 5), the row would reach up to y = 1. It is pushed back by two cells, which
  // takes the selected piece to (9, 7), and the next turn goes about that cell.
  EXPECT_THAT(rowCells(), ElementsAre(Cell{9, 3}, Cell{9, 5}, Cell{9, 7}));
  EXPECT_THAT((std::array{jointsOf({9, 3}), jointsOf({9, 5}), jointsOf({9, 7})}), ElementsAre("", "y", "y"));
  base.rotationSelectWall_line();
  EXPECT_THAT(rowCells(), ElementsAre(Cell{9, 7}, Cell{11, 7}, Cell{13, 7}));
  EXPECT_EQ(base.selectedWallRow.back(), first);
}

TEST_F(Walls, ARefusedRowIsAllRedAndGoesBackAtATap) {
  open(joined(wallRun({21, 21}, kAlongX, 3), {{20201, 27, 41}}));
  selectRow({21, 21});
  dragCells({21, 21}, {21, 41});
  // The loop below would pass on an empty row, so the size is checked first.
  ASSERT_EQ(base.selectedWallRow.size(), 3u);
  for (const Building_Wall* piece : base.selectedWallRow) EXPECT_EQ(shownImage(piece->placeTile), "red_tile_1");

  tapCell({61, 61});
  expectAllStandingOnTheirRecords();
  EXPECT_EQ(jointsOf({25, 21}), "x");
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(Walls, APurchasePutsATurnedRowDownOrTakesItBack) {
  open(joined(joined(wallRun({21, 21}, kAlongX, 3), wallRun({51, 51}, kAlongX, 3)), {{20201, 53, 57}}));
  const auto turnAndBuy = [this](Cell pivot) {
    selectRow(pivot);
    base.rotationSelectWall_line();
    logic.addBuilding(10101, -1, -1);
    expectAllStandingOnTheirRecords();
    // The purchase has served to settle the row; cancelling it leaves no building in hand for the
    // next round.
    logic.cancelFirstBuinding(*base.curBuilding);
    return takeRequests().size();
  };
  EXPECT_EQ(turnAndBuy({21, 21}), 3u);
  EXPECT_EQ(jointsOf({21, 25}), "y");
  // The turned row runs into the building at (53, 57), so it goes back to its old cells and
  // nothing is sent.
  EXPECT_EQ(turnAndBuy({51, 51}), 0u);
  EXPECT_EQ(jointsOf({55, 51}), "x");
}

}  // namespace
}  // namespace kesh
