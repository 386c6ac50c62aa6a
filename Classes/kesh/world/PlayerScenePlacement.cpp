/*
 * Takes a building from creation to its final cell, and handles selecting, moving and cancelling
 * it. startPlacing makes a building current in PLACESTATE_NEW, selectBuilding makes a standing one
 * current in PLACESTATE_MOVING or PLACESTATE_FIXED, and buildCurBuilding tries to settle whichever
 * is current. Success releases curBuilding; during play a refused building stays current so that
 * it can be moved on. Settling a new wall offers the next one along the line, with lastWallCell_
 * carrying the direction between calls. Selection changes are passed to the registered listeners.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/app/Director.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/shell/Listeners.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

/// Where a line of walls is heading, in eighths of a turn.
enum WallDir { kNoWallDir = -1, kPlusX = 0, kMinusY = 2, kMinusX = 4, kPlusY = 6 };
constexpr int kQuarterTurn = 2;
constexpr int kFullTurn = 8;

// A direction needs a step along exactly one axis: {2, 0} gives kPlusX and {0, -2} gives kMinusY,
// while {0, 0} and {2, 2} give kNoWallDir.
int countDirWithWall(Cell step) {
  if ((step.x == 0) == (step.y == 0)) return kNoWallDir;
  if (step.y == 0) return step.x > 0 ? kPlusX : kMinusX;
  return step.y > 0 ? kPlusY : kMinusY;
}

/// The step of one cell in a direction.
Cell countOffPosWithWall(int direction) {
  // The comparisons count as 0 or 1, so kNoWallDir yields {0, 0}.
  return {(direction == kPlusX) - (direction == kMinusX), (direction == kPlusY) - (direction == kMinusY)};
}

Cell nextWallCell(Cell wall, int direction) { return wall + countOffPosWithWall(direction) * kCellsPerTile; }

/// The odd cell from which a search of that span around a coordinate starts.
int searchStart(int center, float span) { return static_cast<int>(static_cast<float>(center) - span / 2) / 2 * 2 - 1; }

}  // namespace

bool PlayerScene::isValidBuildingPos(int x, int y, int size) {
  // The given cell is the footprint's highest corner, so the lower bound rises with size: a size
  // of 4 must start at kFirstBuildCell + 3 or beyond.
  const int first = kFirstBuildCell + size - 1;
  return x >= first && x <= kLastBuildCell && y >= first && y <= kLastBuildCell;
}

// Neither self nor curBuilding counts as an obstacle, so a building in hand does not block its own
// spot.
bool PlayerScene::canBuilding(int x, int y, int size, const Building* self) const {
  if (self) {
    const engine::Point center = countScenePos(self->getCenterPt());
    Cell cell;
    if (!countTilePos(cell, static_cast<int>(center.x), static_cast<int>(center.y))) return false;
  }
  return isValidBuildingPos(x, y, size) && !firstBuilding([&](const Building& other) {
           return &other != self && &other != curBuilding && other.isOverlap(x, y, size);
         });
}

// Looks for the free spot closest to a scene point, within a square about as many cells wide as
// fit the window's height. If none is free, out is left untouched.
bool PlayerScene::findCanBuildPos(Cell& out, int px, int py, int size) const {
  Cell center;
  if (!countTilePos(center, px, py)) return false;
  const float span = static_cast<float>(winHeight) / (zoom * kCellHeight);
  // With a centre of 40 and a span of 20 the search starts at 30 / 2 * 2 - 1 = 29.
  const Cell start{searchStart(center.x, span), searchStart(center.y, span)};

  std::optional<int> nearest;
  for (int y = start.y; static_cast<float>(y - start.y) < span; y += kCellsPerTile) {
    for (int x = start.x; static_cast<float>(x - start.x) < span; x += kCellsPerTile) {
      if (!canBuilding(x, y, size, nullptr)) continue;
      // Measured from the middle of the footprint, not from the corner cell that x and y name.
      const Cell offset = Cell{x - size / 2, y - size / 2} - center;
      const int distance = static_cast<int>(std::sqrt(offset.x * offset.x + offset.y * offset.y));
      // Distances are cut to whole cells, so offsets {3, 0} and {3, 1} both count as 3, and a coin
      // toss decides between equals.
      if (!nearest || distance < *nearest || (distance == *nearest && lrand48() % 2 != 0)) {
        nearest = distance;
        out = {x, y};
      }
    }
  }
  return nearest.has_value();
}

// The caller owns the result, which is not part of the scene until adoptBuilding takes it.
std::unique_ptr<Building> PlayerScene::createBuilding(int buildingId, Cell cell, UserBuildingInfo* record) {
  std::unique_ptr<Building> building = BuildingMgr::getSingleton()->newBuilding(buildingId, *this);
  if (!building) return nullptr;
  building->record = record;
  building->init(buildingId, cell.x, cell.y);
  return building;
}

Building* PlayerScene::adoptBuilding(std::unique_ptr<Building> building) {
  building->battleIndex = ++LogicInfo::getSingleton()->buildingIndexCounter;
  onWallsChanged();
  return buildings.emplace_back(std::move(building)).get();
}

Building* PlayerScene::startPlacing(int buildingId, Cell cell, UserBuildingInfo* record) {
  // Cleared first, so a failed creation leaves no current building.
  curBuilding = nullptr;
  std::unique_ptr<Building> building = createBuilding(buildingId, cell, record);
  if (!building) return nullptr;
  curBuilding = adoptBuilding(std::move(building));
  curBuilding->chgState(PLACESTATE_NEW);
  curBuilding->buildTest();
  curBuilding->reorderMe(false);
  return curBuilding;
}

void PlayerScene::discardNewBuilding() {
  if (!curBuilding || curBuilding->placeState != PLACESTATE_NEW) return;
  // Read now, because cancelCurBuilding sets curBuilding to null.
  const UserBuildingInfo* record = curBuilding->record;
  cancelCurBuilding();
  // Left behind, the record would go on counting as a building and a busy builder.
  LogicInfo* state = LogicInfo::getSingleton();
  state->eraseMyBuilding(record);
  state->refurbishBaseInfo();
}

Building* PlayerScene::addBuildingEx(int buildingId, UserBuildingInfo* record) {
  // A selected building is settled or put back, whereas an unplaced new one is removed by
  // discardNewBuilding below.
  unselectCurBuilding();
  lastWallCell_.reset();
  discardNewBuilding();
  curBuilding = nullptr;

  const BuildingInfo* row = BuildingMgr::getSingleton()->getBuildingInfo(buildingId);
  if (!row) return nullptr;
  const engine::Point center = screenToScene(engine::director().getWinSize().center());
  const int px = static_cast<int>(center.x);
  const int py = static_cast<int>(center.y);
  Cell spot;
  // With no free spot the building still appears at the centre of the view, for the player to
  // move.
  if (!findCanBuildPos(spot, px, py, row->width)) countTilePos(spot, px, py);

  Building* building = startPlacing(buildingId, spot, record);
  if (building) centerOfBuilding(*building);
  return building;
}

// Unlike the overload above, this one keeps lastWallCell_, so a run of walls can continue. A cell
// off the grid changes nothing.
Building* PlayerScene::addBuildingEx(int buildingId, int x, int y, UserBuildingInfo* record) {
  if (!isOnGrid(x, y)) return curBuilding;
  discardNewBuilding();
  return startPlacing(buildingId, {x, y}, record);
}

void PlayerScene::addBuilding(int buildingId, int x, int y) {
  if (auto building = createBuilding(buildingId, {x, y}, nullptr)) adoptBuilding(std::move(building));
}

void PlayerScene::selectBuilding(Building& building) {
  clearSelectWall_line();
  // Already selected, so it is not announced a second time.
  if (building.placeState == PLACESTATE_MOVING || building.placeState == PLACESTATE_FIXED) return;
  curBuilding = &building;
  if (building.canMove()) {
    SoundMgr::getSingleton()->playEffect(kMoveSound);
    building.chgState(PLACESTATE_MOVING);
    building.buildTest();
  } else {
    // In this state buildCurBuilding just ends the selection and does not try to place the
    // building.
    building.chgState(PLACESTATE_FIXED);
  }
  building.chgSelMode(true);
  onBuildingSelect(true, &building);
}

void PlayerScene::setBuildingTouchMode(Building& building, bool on) {
  if (on) {
    const engine::Point origin = countScenePos(building.getCell());
    // The starting point of a drag, in scene coordinates.
    building.touchX = static_cast<int>(origin.x);
    building.touchY = static_cast<int>(origin.y);
  }
  building.touchMode = on;
  building.touchMoved = false;
}

void PlayerScene::endSelection() {
  if (!curBuilding) return;
  curBuilding->chgSelMode(false);
  curBuilding->chgState(PLACESTATE_PLACED);
  onBuildingSelect(false, nullptr);
  letGoOfCurBuilding();
}

void PlayerScene::letGoOfCurBuilding() {
  if (!curBuilding) return;
  Building& building = *std::exchange(curBuilding, nullptr);
  setBuildingTouchMode(building, false);
  // No longer current, it sinks back to its own depth.
  building.setLogicPos(building.getLogicX(), building.getLogicY());
  hideArrow();
}

// Tries to settle the current building. The state and the move are read before buildOK, which may
// change both, and the later steps depend on what they were.
void PlayerScene::buildCurBuilding() {
  clearSelectWall_line();
  if (!curBuilding) return;
  Building& building = *curBuilding;
  const PlaceState before = building.placeState;
  if (before == PLACESTATE_FIXED) {
    endSelection();
    return;
  }

  const bool moved = building.hasLeftOldCell();
  const bool placed = building.buildOK();
  if (before == PLACESTATE_MOVING) onBuildingSelect(false, nullptr);
  if (placed) {
    letGoOfCurBuilding();
  } else if (before != PLACESTATE_MOVING && !loaded) {
    // A record that overlaps another must not hold up the loading of the rest.
    building.chgState(PLACESTATE_MOVING);
    letGoOfCurBuilding();
  }
  hideBuildUI();
  // During loading the maps are refreshed once at the end, and collectors are noted by
  // noteLandmark.
  if (!loaded) return;

  if (placed) {
    SoundMgr::getSingleton()->playEffect(kPlaceSound);
    onRefurbishLogicMap(false);
    // Only a new building is added; one that was merely moved is in the list already.
    if (before == PLACESTATE_NEW && isCollector(building.buildingId)) collectors.push_back(&building);
    if (before == PLACESTATE_NEW && building.classCode == BUILDINGTYPE_WALL) offerNextWall(building);
  }
  if (moved) rebuildMapArea(false);
}

void PlayerScene::offerNextWall(const Building& wall) {
  const Cell from = wall.getCell();
  const int followed = lastWallCell_ ? countDirWithWall(from - *lastWallCell_) : kNoWallDir;
  // The old direction holds only if this wall is exactly one tile beyond the last. A gap or a
  // corner makes countNextDirWithWall choose afresh.
  const bool continues = followed != kNoWallDir && nextWallCell(*lastWallCell_, followed) == from;
  const int direction = continues ? followed : countNextDirWithWall(from);
  lastWallCell_ = from;

  LogicInfo* state = LogicInfo::getSingleton();
  if (!state->canBuildingWall()) return;
  // Tries the chosen direction, then the others in quarter turns, wrapping round: from kPlusY (6)
  // the order is 6, 0, 2, 4. The first one inside the build area is used.
  for (int turn = 0; turn < kFullTurn; turn += kQuarterTurn) {
    const Cell next = nextWallCell(from, (direction + turn) % kFullTurn);
    if (!isValidBuildingPos(next.x, next.y, kCellsPerTile)) continue;
    state->addBuilding(wall.buildingId, next.x, next.y);
    // No wall came into hand, so the line ends here.
    if (!curBuilding) lastWallCell_.reset();
    return;
  }
}

// Prefers to prolong an existing line: there must be a wall on the opposite side and room ahead.
// Without such a pair it falls back to kPlusX.
int PlayerScene::countNextDirWithWall(Cell wall) const {
  for (const int direction : {kPlusX, kMinusX, kMinusY, kPlusY}) {
    const Cell ahead = nextWallCell(wall, direction);
    const Cell behind = wall - (ahead - wall);
    if (isWall(behind.x, behind.y) && canBuilding(ahead.x, ahead.y, kCellsPerTile, nullptr)) return direction;
  }
  return kPlusX;
}

void PlayerScene::cancelCurBuilding() {
  // A null pointer is accepted, and retireBuilding resets curBuilding.
  deleteBuilding(curBuilding);
  hideArrow();
  hideBuildUI();
}

void PlayerScene::unselectCurBuilding() {
  if (!curBuilding || curBuilding->placeState == PLACESTATE_NEW || curBuilding->placeState == PLACESTATE_PLACED) return;
  if (!selectedWallRow.empty()) {
    resetSelectWall_line();
    return;
  }
  buildCurBuilding();
  // Settling may have released curBuilding, hence the second test. One that is still held goes
  // back to where it came from.
  if (curBuilding && curBuilding->placeTile) returnCurBuilding();
}

void PlayerScene::returnCurBuilding() {
  if (!selectedWallRow.empty()) {
    resetSelectWall_line();
    return;
  }
  // Needs a current building, as the pointer is not checked here.
  curBuilding->setLogicPos(curBuilding->oldX, curBuilding->oldY);
  buildCurBuilding();
}

void PlayerScene::chgResBuilding(Building* old, Building* replacement) {
  const auto place = std::ranges::find(collectors, old);
  if (place == collectors.end()) return;
  // Swapping in place keeps the order of the list.
  if (replacement) {
    *place = replacement;
  } else {
    collectors.erase(place);
  }
}

void PlayerScene::shootGold(Building& building, int count) { building.shootGold(count); }

void PlayerScene::shootOil(Building& building, int count) { building.shootOil(count); }

void PlayerScene::addSelectBuildingListener(SelectBuildingListener* listener) { selectListeners.push_back({listener}); }

void PlayerScene::removeSelectBuildingListener(SelectBuildingListener* listener) {
  // Only marked here: erasing during a broadcast would shift the entries under the loop in
  // onBuildingSelect.
  for (SelectListenerNode& node : selectListeners) node.removed |= node.listener == listener;
  dropRemovedListeners();
}

void PlayerScene::onBuildingSelect(bool selected, Building* building) {
  // A counter, not a flag, because a listener may cause another broadcast from inside onSelect.
  ++selectBroadcasts_;
  // Walks by index, since a listener added during the call may make the list reallocate; it is
  // then reached in this same pass.
  for (std::size_t i = 0; i < selectListeners.size(); ++i) selectListeners[i].listener->onSelect(selected, building);
  --selectBroadcasts_;
  dropRemovedListeners();
}

void PlayerScene::dropRemovedListeners() {
  // Only the outermost broadcast gets here with a count of 0.
  if (selectBroadcasts_ == 0) std::erase_if(selectListeners, [](const auto& node) { return node.removed; });
}

}  // namespace kesh
