/*
 * Compares the game's path finder with a plain version on random maps, then pins down single rules
 * on small drawn maps. A search takes its target by reference and overwrites it with the cell
 * where the path really ends, so the tests set the target again before each search. The path is
 * left in mainPath, and substituted tells whether another cell had to stand in for the target.
 */
#include "kesh/battle/AStar.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/PlainAStar.h"
#include "support/RandomTerrain.h"

namespace kesh {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// '#' is a wall and 'B' any other building; x runs to the right and y down.
AStar finderOn(const std::vector<std::string_view>& rows) {
  // The rows must not be empty and must be of equal length: the first one sets the width, and the
  // cells are filled one after the other, x before y.
  AStar finder;
  finder.init(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  auto cell = finder.terrain.cells().begin();
  for (const std::string_view row : rows) {
    for (const char symbol : row) *cell++ = symbol == '#' ? 10301 : symbol == 'B' ? 20101 : 0;
  }
  return finder;
}

// Leaves out the costs, so that a test can list places alone.
std::vector<Cell> cellsOf(const AStar& finder) {
  std::vector<Cell> cells;
  for (const AStarNode& node : finder.mainPath) cells.push_back({node.x, node.y});
  return cells;
}

TEST(AStar, FindsThePathsOfThePlainVersionTiesIncluded) {
  int reached = 0;
  int gaveUp = 0;
  int straightened = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    support::SeededRandom random(seed);
    // Every sixth seed uses a map of full size, the others a small one of 6 to 30 cells a side.
    const int size = seed % 6 == 0 ? LOGIC_MAP_SIZE : random.between(6, 30);
    AStar fast;
    fast.init(size, size);
    support::scatterObstacles(fast.terrain, random);
    support::PlainAStar plain(fast.terrain);

    // One finder serves all searches of a map, so anything left over from an earlier search would
    // show as a difference.
    for (int i = 0; i < 60; ++i) {
      const auto [start, target, options] = support::randomSearch(size, random);
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", search " << i);
      // Both searches change their target, so each gets its own copy and the two results can be
      // compared.
      Cell fastEnd = target;
      Cell plainEnd = target;
      const bool found = fast.search(start.x, start.y, fastEnd.x, fastEnd.y, options);
      ASSERT_EQ(found, plain.search(start, plainEnd, options));
      ASSERT_EQ(fastEnd, plainEnd);
      ASSERT_EQ(fast.substituted, plain.substituted);
      std::vector<AStarNode> expected;
      for (const auto& node : plain.mainPath) expected.push_back({node.cell.x, node.cell.y, node.cost});
      ASSERT_EQ(fast.mainPath, expected);

      ++(found ? reached : gaveUp);
      const std::vector<Cell> cells = cellsOf(fast);
      // A straightened path holds its peak twice in a row, so two equal neighbours give it away.
      straightened += std::ranges::adjacent_find(cells) != cells.end();
    }
  }
  // Guards the test itself: if the random maps hardly ever led to one of these endings, equal
  // results would say little about it.
  EXPECT_GT(std::min({reached, gaveUp, straightened}), 200) << "the searches must cover every ending";
}

TEST(AStar, LabelsAreasAndWallGroupsLikeThePlainVersion) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    support::SeededRandom random(seed);
    AStar fast;
    // Width and height differ, so that swapping x and y cannot go unnoticed.
    fast.init(24, 20);
    support::scatterObstacles(fast.terrain, random);
    fast.rebuildMapArea();
    fast.rebuildMapArea_Wall();

    MapData expected;
    support::PlainAStar(fast.terrain).label(expected, false);
    ASSERT_TRUE(std::ranges::equal(fast.areas.cells(), expected.cells())) << "seed " << seed;
    // The same map is filled a second time, now with the groups of walls.
    support::PlainAStar(fast.terrain).label(expected, true);
    ASSERT_TRUE(std::ranges::equal(fast.wallAreas.cells(), expected.cells())) << "seed " << seed;
  }
}

TEST(AStar, StopsShortOfAnEnclosedTargetUnlessItMayJumpOrShoot) {
  AStar finder = finderOn({"....###",  //
                           "....#.#",  //
                           "....###"});
  Cell end{5, 1};
  // The target lies inside the ring. The search reports failure but still leaves a path to (3, 1),
  // the cell in front of the wall.
  EXPECT_FALSE(finder.search(0, 1, end.x, end.y, {}));
  EXPECT_TRUE(finder.substituted);
  EXPECT_EQ(end, (Cell{3, 1}));
  EXPECT_THAT(cellsOf(finder), ElementsAre(Cell{0, 1}, Cell{1, 1}, Cell{2, 1}, Cell{3, 1}));

  // (3, 0) is 2.2 cells away, which counts as 2, and up-and-right is examined before right.
  end = {5, 1};
  EXPECT_TRUE(finder.search(0, 1, end.x, end.y, {.reach = 2}));
  EXPECT_EQ(end, (Cell{3, 0}));

  end = {5, 1};
  EXPECT_TRUE(finder.search(0, 1, end.x, end.y, {.wallsPassable = true}));
  // Straight through the wall: the cells from x = 0 to x = 5, start and target included.
  EXPECT_EQ(finder.mainPath.size(), 6u);

  // x = -4 is brought back to 0, where the search starts. That is a success with nothing to walk,
  // and the mark of the first search must be gone.
  end = {-4, 1};
  EXPECT_TRUE(finder.search(0, 1, end.x, end.y, {})) << "clamped onto the start";
  EXPECT_THAT(finder.mainPath, IsEmpty());
  EXPECT_FALSE(finder.substituted);
}

TEST(AStar, SlipsBetweenTwoWallsButNotPastABuildingsCorner) {
  // The one step from corner to corner passes between (1, 0) and (0, 1). Two walls there let it
  // through, while a single building in their place blocks it.
  Cell end{1, 1};
  EXPECT_TRUE(finderOn({".#", "#."}).search(0, 0, end.x, end.y, {}));
  EXPECT_FALSE(finderOn({".B", "#."}).search(0, 0, end.x, end.y, {}));
}

TEST(AStar, KeepsThePeakOfAStraightenedDetourTwice) {
  AStar finder = finderOn({".....",  //
                           ".BBB.",  //
                           "...B.",  //
                           "BBBB."});
  Cell end{4, 2};
  ASSERT_TRUE(finder.search(2, 2, end.x, end.y, {}));
  // The way round leads through (0, 0), which ends the first leg and begins the second, and so
  // stands at places 4 and 5 of the path. findNode returns the earlier one.
  EXPECT_THAT(cellsOf(finder), ElementsAre(Cell{2, 2}, Cell{1, 2}, Cell{0, 2}, Cell{0, 1}, Cell{0, 0}, Cell{0, 0},
                                           Cell{1, 0}, Cell{2, 0}, Cell{3, 0}, Cell{4, 0}, Cell{4, 1}, Cell{4, 2}));
  EXPECT_EQ(AStar::findNode(finder.mainPath, 0, 0), &finder.mainPath[4]);
  // Only the place is compared. A cost of -1 does not keep the node from being found.
  EXPECT_TRUE(AStar::hasNode(finder.mainPath, {.x = 3, .y = 0, .cost = -1}));
  EXPECT_FALSE(AStar::hasNode(finder.mainPath, {.x = 0, .y = 3}));
}

TEST(AStar, PullsABlockedDestinationBackByHalfTheWayAtMost) {
  const AStar finder = finderOn({"....BB", "BBBBBB"});
  // From x = 5 the search for a free cell goes back towards the start and meets one at 3. In the
  // row without free cells it ends halfway, at 5 / 2 = 2 in whole cells, even though that cell is
  // blocked.
  Cell cell{5, 0};
  finder.procDestPt(0, 0, cell.x, cell.y);
  EXPECT_EQ(cell, (Cell{3, 0}));
  cell = {5, 1};
  finder.procDestPt(0, 1, cell.x, cell.y);
  EXPECT_EQ(cell, (Cell{2, 1}));
  cell = {1, 1};
  finder.procDestPt(0, 0, cell.x, cell.y);
  EXPECT_EQ(cell, (Cell{1, 0})) << "only the longer axis moves when no tested cell is free";
}

}  // namespace
}  // namespace kesh
