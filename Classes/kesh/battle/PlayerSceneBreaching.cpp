/*
 * Finds the wall that bars the straight line between two cells and settles the cell from which a
 * unit attacks it. The three named searches share one loop and differ only in the point from which
 * nearness is measured: the target, the start of the line or the unit's own cell. When a wall
 * falls, both fighting sides are told.
 */
#include <algorithm>
#include <limits>

#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

/// A unit walks round a group of walls that is no larger.
constexpr int kMostWallsToWalkRound = 5;

/// The building as a wall, if it is a standing one that lies across the line between the two cells.
Building_Wall* asWallAcross(Building& building, Cell from, Cell to) {
  if (building.classCode != BUILDINGTYPE_WALL) return nullptr;
  auto& wall = static_cast<Building_Wall&>(building);
  const Cell centre = wall.getCenterCell();
  const int length = squaredDistance(from, to);
  // Neither end may be farther from the wall than from the other end, which drops walls behind
  // either of them before the crossing test. From (0, 0) to (10, 0) the limit is 100, so a wall
  // centred on (12, 0) fails with 144.
  if (squaredDistance(centre, from) > length || squaredDistance(centre, to) > length) return nullptr;
  if (wall.isEmptyHP() || wall.getCmbWallNums() <= kMostWallsToWalkRound) return nullptr;

  const int width = wall.getLogicWidth();
  // The logic position is the last cell of the square, so a wall of width 2 at (10, 10) gives a
  // square that starts at (9, 9).
  const engine::Rect square(wall.getLogicX() - width + 1, wall.getLogicY() - width + 1, width, width);
  return IsLineIntersectRect({from.x, from.y}, {to.x, to.y}, square) ? &wall : nullptr;
}

}  // namespace

Building* PlayerScene::findWall(Person& unit, Cell& attackCell, Cell from, Cell target) {
  return findBlockingWall(unit, attackCell, from, target, target);
}

Building* PlayerScene::findWall_new(Person& unit, Cell& attackCell, Cell from, Cell target) {
  return findBlockingWall(unit, attackCell, from, target, from);
}

Building* PlayerScene::findWall_person(Person& unit, Cell& attackCell, Cell from, Cell target) {
  return findBlockingWall(unit, attackCell, from, target, unit.getCell());
}

// Of walls equally near, the first in the list wins. When none qualifies the result is null and
// attackCell keeps its old value.
Building* PlayerScene::findBlockingWall(Person& unit, Cell& attackCell, Cell from, Cell target, Cell nearestTo) {
  Building* best = nullptr;
  int least = std::numeric_limits<int>::max();
  for (const auto& building : buildings) {
    Building_Wall* wall = asWallAcross(*building, from, target);
    if (!wall || !canAttackWall(from, *wall)) continue;
    if (const int distance = squaredDistance(wall->getCenterCell(), nearestTo); distance < least) {
      best = wall;
      least = distance;
    }
  }
  if (best) attackCell = claimAttackCell(unit, from, *best);
  return best;
}

bool PlayerScene::canAttackWall(Cell from, const Building_Wall& wall) const {
  // Off the grid the label is 0, which no area has, so that a unit there reaches no wall.
  const MapData& areas = astar.areas;
  const int area = areas.get(from.x, from.y);
  // The loops take in the wall's square and a ring of one cell around it: width 1 at (10, 10)
  // gives 9 to 11 on both axes.
  for (int x = wall.getLogicX() - wall.getLogicWidth(); x <= wall.getLogicX() + 1; ++x) {
    for (int y = wall.getLogicY() - wall.getLogicWidth(); y <= wall.getLogicY() + 1; ++y) {
      if (Cell{x, y} != wall.getCell() && isOnGrid(x, y) && areas.get(x, y) == area) return true;
    }
  }
  return false;
}

// Small groups do not count here either, so false can also mean that the walls in the way are few
// enough to walk round.
bool PlayerScene::hasWall(Cell from, Cell to, const BaseObj* except) const {
  return std::ranges::any_of(
      buildings, [&](const auto& building) { return building.get() != except && asWallAcross(*building, from, to); });
}

void PlayerScene::onDestoryWall(int x, int y) {
  // The labels come first, so that a unit that looks up areas in its callback finds the gap
  // already open.
  astar.rebuildMapArea();
  for (const int side : {kAttackers, kDefenders}) {
    for (const auto& unit : sideLists[side]) unit->onDestroyWall(x, y);
  }
}

}  // namespace kesh
