/*
 * Checks how cells map to scene points and back, how far the camera may zoom and pan, and which
 * cells buildings close to walking units and to dropped troops. The grid tests call static
 * functions of PlayerScene and need no scene. The camera and map tests work on the shared scene,
 * so open() or showOther() has to run before they read it. The maps store the building's id in
 * each cell it claims, which is what extentOf searches for.
 */
#include "WorldTest.h"

namespace kesh {
namespace {

// One step along x moves the point 28 to the left and 21 down, so 83 steps lead from (2532, 3990)
// to (208, 2247).
TEST(Grid, EveryCellComesBackFromTheMiddleOfItsBox) {
  EXPECT_EQ(PlayerScene::countScenePos(Cell{0, 0}), engine::Point(2532, 3990));
  EXPECT_EQ(PlayerScene::countScenePos(Cell{83, 0}), engine::Point(208, 2247));
  for (int y = 0; y < LOGIC_MAP_SIZE; ++y) {
    for (int x = 0; x < LOGIC_MAP_SIZE; ++x) {
      const engine::Point corner = PlayerScene::countScenePos(Cell{x, y});
      Cell found;
      // countScenePos gives the corner of a cell's box; half a box, 28 by 21, leads from there to
      // its middle.
      ASSERT_TRUE(PlayerScene::countTilePos(found, static_cast<int>(corner.x) + 28, static_cast<int>(corner.y) + 21));
      ASSERT_EQ(found, (Cell{x, y}));
    }
  }
}

TEST(Grid, APixelNearTheGridCountsAsItsEdge) {
  // A negative coordinate is cut toward zero, so cell -9 reads as -8.
  const struct {
    int x, expected;
    bool valid;
  } cases[] = {{-9, 0, true}, {-10, -9, false}, {92, 83, true}, {93, 93, false}};
  for (const auto& [x, expected, valid] : cases) {
    const engine::Point corner = PlayerScene::countScenePos(Cell{x, 40});
    Cell found;
    EXPECT_EQ(PlayerScene::countTilePos(found, static_cast<int>(corner.x) + 28, static_cast<int>(corner.y) + 21),
              valid);
    // A refused cell is still written to the output, unclamped: -10 leaves -9 there and 93 leaves
    // 93, so callers must heed the return value.
    EXPECT_EQ(found, (Cell{expected, 40}));
  }
}

TEST(Grid, AWalkWithoutRangeStaysWhereItIs) {
  Cell cell{40, 41};
  PlayerScene::randRangeXY(cell.x, cell.y, 0);
  EXPECT_EQ(cell, (Cell{40, 41}));
}

using Camera = WorldTest;

TEST_F(Camera, KeepsTheMapOverTheWholeWindow) {
  open();
  base.setScale(0.05f, {0, 0});
  EXPECT_FLOAT_EQ(base.getScale(), 0.1875f);
  base.setScale(2, {0, 0});
  EXPECT_FLOAT_EQ(base.getScale(), 1.3f);

  // The limits of the position depend on the scale, so it is set back to 1 before they are read.
  base.setScale(1, {0, 0});
  base.setPosition(100, 100);
  EXPECT_EQ(base.worldNode->getPosition(), engine::Point(0, 0));
  base.setPosition(-5000, -4000);
  EXPECT_EQ(base.worldNode->getPosition(), engine::Point(-4160, -3456));
}

TEST_F(Camera, ZoomsAboutTheFingersAndSpringsBackOnceTheyAreUp) {
  open();
  const engine::Point fingers = onScreen({30, 36});
  base.chgScaleMode(true);
  base.setScale(1.3f, fingers);
  EXPECT_LT(engine::distance(onScreen({30, 36}), fingers), 0.01f);

  base.chgScaleMode(false);
  base.touchDown = true;
  base.onIdle(20);
  EXPECT_FLOAT_EQ(base.getScale(), 1.3f);
  base.touchDown = false;
  base.onIdle(20);
  // The first step takes off 0.12. At that pace the third would land on 0.94, so the spring has to
  // stop at exactly 1.
  EXPECT_NEAR(base.getScale(), 1.18f, 1e-4);
  for (int i = 0; i < 3; ++i) base.onIdle(20);
  EXPECT_EQ(base.getScale(), 1);
  EXPECT_FALSE(base.worldNode->springBack);
}

/// The smallest and the largest corner of the cells that hold a value.
std::vector<Cell> extentOf(const MapData& map, int value) {
  // Cells are gathered row by row, so the first and the last are opposite corners as long as the
  // value fills a rectangle. A single cell comes back twice.
  std::vector<Cell> cells;
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) {
      if (map.get(x, y) == value) cells.push_back({x, y});
    }
  }
  return cells.empty() ? cells : std::vector{cells.front(), cells.back()};
}

using LogicMaps = WorldTest;

TEST_F(LogicMaps, BlockWhatEachKindBlocks) {
  showOther(GAMEMODE_REALATTACK,
            {{20301, 20, 30}, {30101, 40, 40}, {10301, 10, 10}, {50101, 60, 60}, {90007, 70, 70}, {10302, 3, 51}});
  const MapData& terrain = base.astar.terrain;
  // The blocked cells end at (19, 29), one short of the record's (20, 30), so units can walk along
  // the rim. The wall 10301 blocks up to its own corner and leaves no such gap.
  EXPECT_THAT(extentOf(terrain, 20301), ElementsAre(Cell{16, 26}, Cell{19, 29}));
  EXPECT_THAT(extentOf(terrain, 30101), ElementsAre(Cell{35, 35}, Cell{36, 36}));
  EXPECT_THAT(extentOf(terrain, 10301), ElementsAre(Cell{9, 9}, Cell{10, 10}));
  EXPECT_THAT(extentOf(terrain, 90007), ElementsAre(Cell{69, 69}, Cell{70, 70}));
  EXPECT_THAT(extentOf(terrain, 50101), IsEmpty());

  EXPECT_THAT(extentOf(base.noDropMap, 20301), ElementsAre(Cell{13, 23}, Cell{22, 32}));
  EXPECT_THAT(extentOf(base.noDropMap, 10302), ElementsAre(Cell{0, 48}, Cell{5, 53}));
  EXPECT_THAT(extentOf(base.noDropMap, 50101), IsEmpty());

  // Destruction frees the cells for walking, which joins them to the area around the map's corner,
  // but the no-drop zone keeps its old extent.
  building(20301).chgHP(-1000, false, false);
  EXPECT_THAT(extentOf(terrain, 20301), IsEmpty());
  EXPECT_EQ(base.noDropMap.get(13, 23), 20301);
  EXPECT_EQ(base.getAreaIndex(17, 27), base.getAreaIndex(0, 0));
  EXPECT_EQ(base.getAreaIndex(84, 0), 0) << "no area";
}

TEST_F(LogicMaps, OutlineTheNoDropZoneByItsEdgesAndInnerCorners) {
  // Two zones of 6 by 6 cells, on 7..12 by 7..12 and 11..16 by 11..16.
  showOther(GAMEMODE_REALATTACK, {{10301, 10, 10}, {10301, 14, 14}});
  const auto outlineOn = [this](Cell cell) -> std::string {
    for (const auto& child : base.buildingBatch->getChildren()) {
      if (child->getPosition() == PlayerScene::countScenePos(cell))
        return shownImage(static_cast<engine::Sprite*>(child.get()));
    }
    return {};
  };
  // Cell (12, 11) lies in both zones. Its neighbours (12, 10) and (13, 11) are covered too, but
  // the diagonal one, (13, 10), is not, which makes it an inner corner. Cell (9, 9) is surrounded
  // by its zone and gets no outline.
  EXPECT_EQ(outlineOn({9, 7}), "rt1000");
  EXPECT_EQ(outlineOn({12, 7}), "rt1100");
  EXPECT_EQ(outlineOn({12, 11}), "rtt1000");
  EXPECT_EQ(outlineOn({9, 9}), "");
}

}  // namespace
}  // namespace kesh
