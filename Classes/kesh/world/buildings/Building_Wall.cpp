/*
 * Draws a wall from a post and two joints and keeps pointers to the walls on its four sides.
 * rebuildWall looks up these neighbours, and the joints, the search for long runs, and the heads
 * and lengths of lines all rest on them, so they must be refreshed after a wall moves. The methods
 * ending in _line serve the moving of a whole line and settle each wall by itself. Other methods
 * compare the areas that walls enclose or belong to.
 */
#include "kesh/world/buildings/Building_Wall.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "engine/core/Log.h"
#include "kesh/net/HttpClient.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/WallCombo.h"

namespace kesh {

/// The search of `isTargetWall` for long runs, in one direction after another.
struct Building_Wall::RunWalk {
  static constexpr std::size_t kLongRun = 3;

  /// The directions that have proved long, in the order of `links`.
  std::array<bool, 4> longRunMarks{};
  // Only the first `length` entries count; older ones stay behind when a new run resets the
  // length.
  std::array<const Building_Wall*, kLongRun> visited{};
  std::size_t length = 0;

  bool isLong() const { return length == kLongRun; }
  bool has(const Building_Wall* wall) const { return std::count(visited.begin(), visited.begin() + length, wall) > 0; }
};

Building_Wall::Building_Wall(PlayerScene& scene, const BuildingInfo& row) : Building(scene, row, BUILDINGTYPE_WALL) {}

Building_Wall::~Building_Wall() = default;

void Building_Wall::init(int id, int x, int y) {
  wallBatch_ = addBatch(*scene_.worldNode, "building003", depth::kStanding);
  ySidePiece = addRequiredSprite(*wallBatch_, imageName("_2_2"), kAnchorCorner, 0);
  xSidePiece = addRequiredSprite(*wallBatch_, imageName("_3_2"), kAnchorCorner, 0);
  postSprite = addRequiredSprite(*wallBatch_, imageName("_1_2"), kAnchorCorner, 1);
  showJoints(false, false);
  Building::init(id, x, y);
}

void Building_Wall::releaseFromScene() {
  // The three pieces were created in this batch.
  discard(wallBatch_);
  Building::releaseFromScene();
}

engine::Point Building_Wall::countSceneBuildingPt(int x, int y) const { return pictureCorner(*postSprite, {x, y}); }

void Building_Wall::setLogicPos(int x, int y) {
  // The old cell has to be read before the base call changes it.
  const Cell from = getCell();
  Building::setLogicPos(x, y);
  if (from != getCell()) {
    scene_.onWallsChanged();
    // The walls around the cell that was left may still show a joint toward this one.
    scene_.rebuildJointsToward(from);
  }
  // This does more than log: isTargetWall looks up the neighbours again and resets the joints,
  // which the lines below may then hide.
  engine::log("%d", isTargetWall());

  if (isEmptyHP()) postSprite->setVisible(false);
  if (placeState == PLACESTATE_MOVING && hasLeftOldCell()) showJoints(false, false);
  const engine::Point corner = countSceneBuildingPt(x, y);
  for (engine::Sprite* piece : {postSprite.get(), xSidePiece.get(), ySidePiece.get()}) placeSprite(*piece, corner);
}

void Building_Wall::reorder(int z) {
  Building::reorder(z);
  if (wallBatch_) wallBatch_->setZOrder(z);
}

void Building_Wall::showJoints(bool alongX, bool alongY) {
  // The joints fall with the wall, whatever still stands next to it.
  xSidePiece->setVisible(alongX && !isEmptyHP());
  ySidePiece->setVisible(alongY && !isEmptyHP());
}

void Building_Wall::rebuildWall() {
  xPlusWall = scene_.isWall(logicX + kCellsPerTile, logicY);
  yPlusWall = scene_.isWall(logicX, logicY + kCellsPerTile);
  xMinusWall = scene_.isWall(logicX - kCellsPerTile, logicY);
  yMinusWall = scene_.isWall(logicX, logicY - kCellsPerTile);
  showJoints(xMinusWall != nullptr, yMinusWall != nullptr);
}

void Building_Wall::rebuildWall_line() {
  rebuildWall();
  scene_.rebuildJointsToward(getCell());
  // The cell that the wall was moved from needs new joints as well.
  scene_.rebuildJointsToward({oldX, oldY});
}

bool Building_Wall::buildOK() {
  if (!Building::buildOK()) {
    // The wall was not placed, so only its own links and joints are renewed.
    rebuildWall();
    return false;
  }
  rebuildWall_line();
  return true;
}

void Building_Wall::chgSelMode(bool selected) {
  Building::chgSelMode(selected);
  setSelectedLook(*postSprite, selected, false);
}

void Building_Wall::setBeAttackMode() {
  if (!isShaking()) setBeAttackAni(*postSprite);
}

void Building_Wall::chgSelMode_line(bool selected) {
  removeLabels();
  setLogicPos(logicX, logicY);
  setSelectedLook(*postSprite, selected, false);
}

void Building_Wall::setTile_line(bool show, int index) {
  dropPlaceTile();
  engine::Sprite* tile = scene_.getRedTile_line(index);
  moveTo(tile, getScenePt());
  setShown(tile, show);
  // The tile comes from the scene's set for lines, and is remembered only while it is shown.
  if (show) placeTile = tile;
}

bool Building_Wall::buildOK_line() {
  chgSelMode(false);
  if (!scene_.canBuilding_line(logicX, logicY, logicWidth)) return false;
  // The move is reported before settling, while the old cell is still at hand. A refused place
  // returns earlier, with nothing sent.
  HttpClient::getSingleton()->move(oldX, oldY, logicX, logicY);
  settleAt(logicX, logicY);
  return true;
}

void Building_Wall::resetWall_line() {
  chgSelMode(false);
  settleAt(oldX, oldY);
  setLogicPos(oldX, oldY);
}

// True when long runs, of three walls each, set out in at least two directions. A wall inside a
// straight line with three walls on either side qualifies; with only two on one side it does not.
bool Building_Wall::isTargetWall() {
  rebuildWall();
  RunWalk walk;
  int longRuns = 0;
  const auto neighbours = links();
  for (std::size_t direction = 0; direction < neighbours.size(); ++direction) {
    if (!neighbours[direction]) continue;
    walk.length = 0;
    neighbours[direction]->test(this, walk, 0);
    if (!walk.isLong()) continue;
    if (++longRuns > 1) return true;
    // The mark keeps a closed loop from counting twice. In a block of two by two, the first run
    // goes round through the other three walls; the second may not set out the same way and stops
    // at one.
    walk.longRunMarks[direction] = true;
  }
  return false;
}

// Walks from wall to wall, depth first, until three are found. The length never shrinks on the way
// back, so the branches of a fork count together.
void Building_Wall::test(const Building_Wall* from, RunWalk& walk, int steps) {
  if (walk.isLong() || walk.has(this)) return;
  walk.visited[walk.length++] = this;
  if (walk.isLong()) return;
  // Each visited wall looks up its own neighbours first, so the walk does not follow outdated
  // pointers.
  rebuildWall();
  const auto neighbours = links();
  for (std::size_t direction = 0; direction < neighbours.size(); ++direction) {
    // A direction that has been counted already is closed to a run that is just setting out.
    if (steps == 0 && walk.longRunMarks[direction]) continue;
    if (neighbours[direction] && neighbours[direction] != from) neighbours[direction]->test(this, walk, steps + 1);
  }
}

int Building_Wall::getCmbWallNums() const { return wallCombo ? wallCombo->getCmbWallNums() : 1; }

bool Building_Wall::isConnect(const Building_Wall* other) const {
  // Two walls are connected when the path search has given their cells the same area number.
  const MapData& areas = scene_.astar.wallAreas;
  return areas.get(other->logicX, other->logicY) == areas.get(logicX, logicY);
}

// Follows the links of the last rebuild to the end with the lowest x.
Building_Wall* Building_Wall::findXHead() { return xMinusWall ? xMinusWall->findXHead() : this; }

Building_Wall* Building_Wall::findYHead() { return yMinusWall ? yMinusWall->findYHead() : this; }

// Counts this wall and those beyond it at higher x, so the whole line is measured only from its
// head: in a line of three the head gives 3, the middle wall 2.
int Building_Wall::countXLength() const { return 1 + (xPlusWall ? xPlusWall->countXLength() : 0); }

int Building_Wall::countYLength() const { return 1 + (yPlusWall ? yPlusWall->countYLength() : 0); }

// Searches depth first for a wall that has `target` as a neighbour. The caller starts with an
// empty `visited`, which keeps loops of walls from recursing forever.
bool Building_Wall::__isConnectEx(std::vector<const Building_Wall*>& visited, const Building_Wall* target) const {
  if (std::ranges::find(visited, this) != visited.end()) return false;
  visited.push_back(this);
  const std::array neighbours{xMinusWall, yMinusWall, xPlusWall, yPlusWall};
  return std::ranges::find(neighbours, target) != neighbours.end() ||
         std::ranges::any_of(neighbours,
                             [&](const Building_Wall* next) { return next && next->__isConnectEx(visited, target); });
}

// Counts the different areas that touch the wall. The set drops repeats and numbers of 0 or less
// are left out, so a wall with area 1 on one side and area 2 on the other weighs 2.
void Building_Wall::procWallWeight() {
  std::set<int> areas;
  for (const int dx : {-logicWidth, 0, 1}) {
    for (const int dy : {-logicWidth, 0, 1}) {
      const int area = scene_.getAreaIndex(logicX + dx, logicY + dy);
      if (area > 0 && (dx != 0 || dy != 0)) areas.insert(area);
    }
  }
  wallWeight = static_cast<int>(areas.size());
}

}  // namespace kesh
