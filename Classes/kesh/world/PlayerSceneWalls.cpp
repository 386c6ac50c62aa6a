/*
 * Keeps a grid index of the standing walls, and lets the player take a straight run of them as one
 * row to move, turn, put down or send back. `selectWall_line` fills `selectedWallRow` from the
 * lowest coordinate to the highest; limits, arrows and joints rely on its first and last wall, so
 * every change must keep that order. Moving and turning end in `showMovedRow`, which also tests
 * whether the row can stand, and `finishRow` closes the selection. `curBuilding` is the wall by
 * which the row is dragged and about which it turns.
 */
#include <algorithm>
#include <cstddef>
#include <utility>

#include "kesh/data/Ids.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/WallMgr.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

constexpr Cell kAlongX{kCellsPerTile, 0};
constexpr Cell kAlongY{0, kCellsPerTile};
constexpr int kFirstWallCell = kFirstBuildCell + 1;

Building_Wall* asWall(Building* building) {
  return building && building->classCode == BUILDINGTYPE_WALL ? static_cast<Building_Wall*>(building) : nullptr;
}

/// The shift that brings a run of coordinates into the build area. The upper end has the last word.
int shiftIntoBuildArea(int first, int last) {
  // With limits of 3 and 41, a run from -1 to 5 gets min(4, 36) = 4, one from 39 to 43 gets min(0,
  // -2) = -2, and one that lies inside gets 0.
  return std::min(std::max(kFirstWallCell - first, 0), kLastBuildCell - last);
}

Cell shiftIntoBuildArea(Cell first, Cell last) {
  return {shiftIntoBuildArea(first.x, last.x), shiftIntoBuildArea(first.y, last.y)};
}

}  // namespace

void PlayerScene::indexWalls() const {
  wallIndex_ = {};
  for (const auto& building : buildings) {
    Building_Wall* wall = asWall(building.get());
    if (!wall || wall->isEmptyHP()) continue;
    const int width = wall->getLogicWidth();
    // A wall's own cell is its highest corner: a width of 2 at 9, 5 covers 8 to 9 by 4 to 5. Where
    // two walls claim a cell, the earlier in the list keeps it.
    for (int y = wall->getLogicY() - width + 1; y <= wall->getLogicY(); ++y) {
      for (int x = wall->getLogicX() - width + 1; x <= wall->getLogicX(); ++x) {
        if (isOnGrid(x, y) && !wallIndex_[y][x]) wallIndex_[y][x] = wall;
      }
    }
  }
  wallIndexStale_ = false;
}

Building_Wall* PlayerScene::isWall(int x, int y) const {
  if (!isOnGrid(x, y)) return nullptr;
  // Rebuilt only when asked for. A fallen wall is noticed on its own cells, but a new or moved one
  // is not, so such changes must set `wallIndexStale_`.
  if (wallIndexStale_ || (wallIndex_[y][x] && wallIndex_[y][x]->getHP() <= 0)) indexWalls();
  return wallIndex_[y][x];
}

void PlayerScene::rebuildWall(int x, int y) {
  Building* wall = firstBuilding([cell = Cell{x, y}](const Building& building) {
    return building.classCode == BUILDINGTYPE_WALL && building.getCell() == cell;
  });
  if (wall) asWall(wall)->rebuildWall();
}

void PlayerScene::rebuildJointsToward(Cell cell) {
  for (const Cell neighbour : {cell + kAlongX, cell + kAlongY}) rebuildWall(neighbour.x, neighbour.y);
}

void PlayerScene::refurbishAllWall() {
  astar.rebuildMapArea_Wall();
  WallMgr* groups = WallMgr::getSingleton();
  groups->clear();
  for (const auto& building : buildings) {
    if (Building_Wall* wall = asWall(building.get())) groups->add(wall);
  }
}

Building_Wall* PlayerScene::wallOn(Cell cell) const {
  Building_Wall* wall = asWall(getBuilding(cell.x, cell.y));
  return wall && wall->kind() == BUILDING_WALL ? wall : nullptr;
}

std::vector<Building_Wall*> PlayerScene::runThrough(Cell cell, Cell step) const {
  while (wallOn(cell - step)) cell = cell - step;
  std::vector<Building_Wall*> run;
  for (; wallOn(cell); cell = cell + step) run.push_back(wallOn(cell));
  return run;
}

bool PlayerScene::canSelectWall_line() const {
  Cell step;
  return canSelectWall_line(step.x, step.y);
}

// The run counts the wall itself, so a row needs at least two. The longer direction wins, and x
// wins a tie. Without a row the steps become -1; if the current building is no wall, they are left
// as they were.
bool PlayerScene::canSelectWall_line(int& stepX, int& stepY) const {
  if (!curBuilding || curBuilding->kind() != BUILDING_WALL) return false;
  const std::size_t alongX = runThrough(curBuilding->getCell(), kAlongX).size();
  const std::size_t alongY = runThrough(curBuilding->getCell(), kAlongY).size();
  const bool inRow = alongX > 1 || alongY > 1;
  const Cell step = !inRow ? Cell{-1, -1} : alongX >= alongY ? kAlongX : kAlongY;
  stepX = step.x;
  stepY = step.y;
  return inRow;
}

void PlayerScene::selectWall_line() {
  Cell step;
  if (!canSelectWall_line(step.x, step.y)) return;
  clearSelectWall_line();
  selectedWallRow = runThrough(curBuilding->getCell(), step);
  for (Building_Wall* wall : selectedWallRow) {
    wall->chgSelMode_line(true);
    // A wall that is already on the move must keep the cell that the server knows it by.
    if (wall->placeState != PLACESTATE_MOVING) wall->chgState(PLACESTATE_MOVING);
  }
  showRowArrows();
}

void PlayerScene::clearSelectWall_line() {
  // Emptied first, so that each wall sinks back to its own depth.
  for (Building_Wall* wall : std::exchange(selectedWallRow, {})) wall->chgSelMode_line(false);
}

bool PlayerScene::isSelectWall_line(const Building* building) const {
  return std::ranges::find(selectedWallRow, building) != selectedWallRow.end();
}

bool PlayerScene::isInSelectWall_line(int x, int y) const {
  return std::ranges::any_of(selectedWallRow, [=](const Building_Wall* wall) { return wall->isIn(x, y, true); });
}

// The new wall takes the old one's place in the row, which keeps the order. A replacement that is
// null or no wall shortens the row instead.
void PlayerScene::chgSelectWall_line(Building* old, Building* replacement) {
  const auto place = std::ranges::find(selectedWallRow, old);
  if (place == selectedWallRow.end()) return;
  if (Building_Wall* wall = asWall(replacement)) {
    *place = wall;
    wall->chgSelMode_line(true);
  } else {
    selectedWallRow.erase(place);
  }
}

void PlayerScene::moveSelectWall_line(Cell cell) {
  if (selectedWallRow.empty() || !curBuilding) return;
  if (!isValidBuildingPos(cell.x, cell.y, curBuilding->getLogicWidth())) return;
  Cell shift = cell - curBuilding->getCell();
  // The two ends decide for the whole row, so it stops at the edge of the build area without
  // losing its shape.
  shift =
      shift + shiftIntoBuildArea(selectedWallRow.front()->getCell() + shift, selectedWallRow.back()->getCell() + shift);
  for (Building_Wall* wall : selectedWallRow)
    wall->setLogicPos(wall->getLogicX() + shift.x, wall->getLogicY() + shift.y);
  showMovedRow();
}

void PlayerScene::rotationSelectWall_line() {
  if (!curBuilding || selectedWallRow.empty()) return;
  // A copy, because the current building is a wall of the row and moves in the loop below.
  const Cell pivot = curBuilding->getCell();
  const auto turned = [pivot](const Building_Wall* wall) {
    const Cell offset = wall->getCell() - pivot;
    // A quarter turn: an offset of 2, 0 becomes 0, 2, and 0, 2 becomes -2, 0. The second case
    // turns the order round, hence the reversal below.
    return pivot + Cell{-offset.y, offset.x};
  };
  // Turning a row that runs along y puts its last wall first.
  if (!rowRunsAlongX()) std::ranges::reverse(selectedWallRow);
  const Cell shift = shiftIntoBuildArea(turned(selectedWallRow.front()), turned(selectedWallRow.back()));
  for (Building_Wall* wall : selectedWallRow) {
    const Cell cell = turned(wall) + shift;
    wall->setLogicPos(cell.x, cell.y);
  }
  showMovedRow();
}

// The row must not be empty. A single wall counts as running along x.
bool PlayerScene::rowRunsAlongX() const {
  return selectedWallRow.front()->getLogicY() == selectedWallRow.back()->getLogicY();
}

void PlayerScene::showRowArrows() {
  if (selectedWallRow.empty()) return;
  const Cell first = selectedWallRow.front()->getCell();
  const Cell last = selectedWallRow.back()->getCell();
  showArrow(first.x, first.y, last.x, last.y, kCellsPerTile);
}

void PlayerScene::showMovedRow() {
  SoundMgr::getSingleton()->playEffect(kMoveSound);
  showRowArrows();
  const bool alongX = rowRunsAlongX();
  for (Building_Wall* wall : selectedWallRow) {
    const bool joined = wall != selectedWallRow.front();
    wall->showJoints(joined && alongX, joined && !alongX);
  }
  testRow();
}

// Walls of the row are passed over, or each would be blocked by itself.
bool PlayerScene::canBuilding_line(int x, int y, int size) const {
  return !firstBuilding(
      [&](const Building& other) { return other.isOverlap(x, y, size) && !isSelectWall_line(&other); });
}

bool PlayerScene::canRowStand() const {
  return std::ranges::all_of(selectedWallRow, [this](const Building_Wall* wall) {
    return canBuilding_line(wall->getLogicX(), wall->getLogicY(), wall->getLogicWidth());
  });
}

bool PlayerScene::testRow() {
  const bool allowed = canRowStand();
  int place = 0;
  // One blocked wall marks the whole row as blocked, since it is only ever put down together.
  for (Building_Wall* wall : selectedWallRow) wall->setTile_line(!allowed, place++);
  return allowed;
}

void PlayerScene::buildWall_line(Building_Wall* wall) {
  if (wall && wall->buildOK_line()) wall->setLogicPos(wall->getLogicX(), wall->getLogicY());
}

void PlayerScene::downSelectWall_line() {
  // A row that cannot stand stays selected, and nothing is placed.
  if (!testRow()) return;
  for (Building_Wall* wall : selectedWallRow) buildWall_line(wall);
  finishRow();
}

void PlayerScene::resetSelectWall_line() {
  if (canRowStand()) {
    downSelectWall_line();
    return;
  }
  for (Building_Wall* wall : selectedWallRow) wall->resetWall_line();
  finishRow();
}

void PlayerScene::finishRow() {
  // Must come before the row is emptied, as the loop needs its walls.
  for (Building_Wall* wall : selectedWallRow) wall->rebuildWall_line();
  clearSelectWall_line();
  hideBuildUI();
  if (!loaded) return;
  SoundMgr::getSingleton()->playEffect(kPlaceSound);
  onRefurbishLogicMap(false);
  rebuildMapArea(false);
  endSelection();
}

}  // namespace kesh
