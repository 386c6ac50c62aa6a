/*
 * Chooses what a unit goes for, the cell it attacks from and the way there. For buildings,
 * routeToBuilding takes the nearest target of the wanted class, asks the unit for a path and, if
 * that fails, turns to walls in the way. Searches for units scan a side's list and filter by
 * range, flight, life and visibility. Attack cells are chosen by the claims in astar.destMap,
 * which spreads units around a target.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

using Buildings = std::vector<std::unique_ptr<Building>>;
using Units = std::vector<std::unique_ptr<Person>>;

constexpr int kFar = std::numeric_limits<int>::max();
/// How many steps longer than the straight line a way to a target may be.
constexpr int kDetour = 30;

bool isOfClass(Building& building, TargetClass targetClass) {
  const bool isWall = building.classCode == BUILDINGTYPE_WALL;
  switch (targetClass) {
    case TargetClass::AnyBuilding:
    case TargetClass::NearestBuilding:
      return !isWall;
    case TargetClass::Defence:
      return building.isAttackBuilding();
    case TargetClass::TargetWall:
      return isWall && static_cast<Building_Wall&>(building).isTargetWall();
    case TargetClass::Resource:
      return building.isResourceBuilding();
    case TargetClass::AnyWall:
      return isWall;
  }
  // The class can come from a cast number in findNearAttackBuildingEx. One outside the enum ends
  // here and matches nothing.
  return false;
}

/// Within its own area a unit takes any wall for a target wall, and no mortar for a defence.
bool isOfClassInOwnArea(Building& building, TargetClass targetClass) {
  if (targetClass == TargetClass::Defence && building.classCode == BUILDINGTYPE_MORTAR) return false;
  return isOfClass(building, targetClass == TargetClass::TargetWall ? TargetClass::AnyWall : targetClass);
}

/// The first of the nearest standing, destructible buildings that qualify.
template <typename Predicate>
Building* nearestBuilding(const Buildings& buildings, Cell from, Predicate qualifies) {
  Building* nearest = nullptr;
  int least = kFar;
  for (const auto& building : buildings) {
    const int distance = building->countDistance(from.x, from.y);
    if (distance >= least || building->isEmptyHP() || !LogicInfo::isCanDestroyBuidling(building->buildingId)) continue;
    if (!qualifies(*building)) continue;
    nearest = building.get();
    least = distance;
  }
  return nearest;
}

bool isExposed(const Person& unit) { return !unit.isOnTower() && unit.isAlive() && !unit.isHidden(); }

/// The nearest enemy that the unit could hit, no further than `reach` cells plus `widths` of the enemy's width.
Person* nearestEnemy(const Units& enemies, const Person& unit, int reach, int widths) {
  Person* nearest = nullptr;
  int least = kFar;
  for (const auto& enemy : enemies) {
    // A unit on the ground cannot pick a flier, while a flier can pick either kind.
    if (!isExposed(*enemy) || (enemy->isFlying() && !unit.isFlying())) continue;
    const float distance = distanceBetween(unit.getCell(), enemy->getCell());
    // With a reach of 20 and widths of 1, an enemy of width 2 counts up to distance 22; with
    // widths of 0 its size makes no difference.
    if (distance > static_cast<float>(reach + widths * enemy->getLogicWidth())) continue;
    // Whole cells decide, so a later enemy that is only a fraction nearer does not win.
    if (static_cast<int>(distance) >= least) continue;
    nearest = enemy.get();
    least = static_cast<int>(distance);
  }
  return nearest;
}

/// The cell of the object's square that is nearest to `from`; when that is claimed, a free one along the same side.
Cell nearestFreeCell(const AStar& grids, Cell from, const BaseObj& object) {
  const int width = object.getLogicWidth();
  const Cell last = object.getCell();
  const auto clampToSquare = [&](Cell cell) {
    return Cell{std::min(std::max(cell.x, last.x - width + 1), last.x),
                std::min(std::max(cell.y, last.y - width + 1), last.y)};
  };
  // Limiting each axis by itself gives the nearest cell of the square, and a start inside the
  // square is its own nearest cell.
  const Cell nearest = clampToSquare(from);
  if (grids.destMap.get(nearest.x, nearest.y) == 0) return nearest;

  const Cell offCentre = from - object.getCenterCell();
  // The search runs along y if the start is beside the square in x alone, or if x is the longer
  // way from the centre. For a square from (9, 9) to (10, 10) and a start at (2, 8), the nearest
  // cell is (9, 9). If that is claimed, (9, 8) is rejected as outside the square and (9, 10) is
  // tried next.
  const bool alongY = nearest.x != from.x && (nearest.y == from.y || std::abs(offCentre.y) < std::abs(offCentre.x));
  const Cell side = alongY ? Cell{0, 1} : Cell{1, 0};
  for (int offset = 1; offset < width; ++offset) {
    for (const Cell cell : {nearest - side * offset, nearest + side * offset}) {
      const bool isFree = grids.terrain.get(cell.x, cell.y) == 0 && grids.destMap.get(cell.x, cell.y) == 0;
      if (isFree && cell == clampToSquare(cell)) return cell;
    }
  }
  // With no free cell along that side the unit shares the nearest one, so callers get a cell in
  // every case.
  return nearest;
}

}  // namespace

bool PlayerScene::nextAttackBuilding(Person& unit) {
  // The old path has to go before a new one is added. A newly dropped unit has none, so
  // dropPerson2Attack calls routeToBuilding directly.
  unit.clearPath();
  return routeToBuilding(unit);
}

// Makes up to four tries: the chosen target, two buildings from findWallToBreak and one wall from
// findWall_person. Each search aims at the centre of the building that has just failed, so the
// second wall is sought on the way to the first. False means that no try gave a way; the unit's
// target is then the last building tried, if there was one.
bool PlayerScene::routeToBuilding(Person& unit) {
  Cell attackCell;
  Building* building = findNearAttackBuildingEx(unit, attackCell);
  int detour = kDetour;
  for (int attempt = 0; building; ++attempt) {
    unit.target = building;
    const Cell centre = building->getCenterCell();
    // The target search sets no attack cell for a flier, so this branch must come before the path
    // search that reads it.
    if (unit.isFlying()) {
      building->setAttackTargetAni();
      unit.setPathFlying(centre.x, centre.y);
      return true;
    }

    const bool reached = unit.searchAttackPath(attackCell, detour);
    if (!reached && attempt == 0 && (unit.kind() == TROOP_GIANT || unit.kind() == TROOP_LOOTER)) {
      // These two break in for their favourites, and have one try less. Without any they take a longer walk first.
      if (unit.kind() == TROOP_GIANT ? hasAttackBuilding() : hasResourceBuilding()) {
        // Counting this try as the second leaves two walls instead of three: one from
        // findWallToBreak and one from findWall_person.
        attempt = 1;
      } else if (Building* other = findNearAttackBuilding(unit, attackCell, unit.getCell(), TargetClass::AnyBuilding)) {
        building = other;
        // The limit goes from 30 to 60 and stays there for the remaining tries.
        detour += kDetour;
        continue;
      }
    }

    // In the first two tries an incomplete search will do if the unit can strike from the cell.
    // From the third on only a complete path counts, and fixPath runs for complete paths alone.
    if (reached || (attempt <= 1 && unit.canAttack(attackCell, building))) {
      building->setAttackTargetAni();
      unit.addFoundPath();
      if (reached) unit.fixPath();
      unit.restartRetargetTimer();
      return true;
    }
    if (attempt > 2) break;
    building = attempt == 2 ? findWall_person(unit, attackCell, unit.getCell(), centre)
                            : findWallToBreak(unit, attackCell, centre);
  }
  return false;
}

// Tries three searches in turn. The first follows the line from the last attack cell to the goal
// and takes the wall nearest to that cell; the second starts at the unit and takes the wall
// nearest to the goal. The last takes the nearest wall wherever it stands, and falls back to
// another building when no wall is left.
Building* PlayerScene::findWallToBreak(Person& unit, Cell& attackCell, Cell goal) {
  const Cell gaveUpAt = attackCell;
  if (Building* wall = findWall_new(unit, attackCell, gaveUpAt, goal)) return wall;
  if (Building* wall = findWall(unit, attackCell, unit.getCell(), goal)) return wall;
  return findNearAttackBuilding(unit, attackCell, unit.getCell(), TargetClass::AnyWall);
}

Building* PlayerScene::findNearAttackBuildingEx(Person& unit, Cell& attackCell) {
  const int buff = unit.buffs[BUFF_TARGET_CLASS].value;
  const int ordered = buff != 0 ? buff : unit.talents[BUFF_TARGET_CLASS].value;
  // A buff overrides a talent, and a talent the unit's own class. The stored number is one higher
  // than the class, which leaves 0 free for no order: 3 selects TargetWall.
  const TargetClass targetClass = ordered != 0 ? static_cast<TargetClass>(ordered - 1) : unit.targetClass;
  return findNearAttackBuilding(unit, attackCell, unit.getCell(), targetClass);
}

Building* PlayerScene::findNearAttackBuilding(Person& unit, Cell& attackCell, Cell from, TargetClass targetClass) {
  constexpr int kOwnAreaBonus = 10;
  Building* best = nearestBuilding(buildings, from, [&](Building& each) { return isOfClass(each, targetClass); });
  if (!best) {
    // Fliers too: one that kept waiting for a favourite would hold the battle open until its time ran out.
    if (targetClass == TargetClass::AnyBuilding) return nullptr;
    // The fallback ends after two steps at most: TargetWall gives way to NearestBuilding, that and
    // the other classes to AnyBuilding, and AnyBuilding to null.
    const bool wantedWall = targetClass == TargetClass::TargetWall;
    return findNearAttackBuilding(unit, attackCell, from,
                                  wantedWall ? TargetClass::NearestBuilding : TargetClass::AnyBuilding);
  }
  // A flier goes for the building's centre, and needs no cell to attack from.
  if (unit.isFlying()) return best;

  if (targetClass != TargetClass::NearestBuilding) {
    // The labels themselves: just off the grid they give 0, which no area has, and not a wall's -1.
    const int ownArea = astar.areas.get(from.x, from.y);
    Building* inOwnArea = nearestBuilding(buildings, from, [&](Building& each) {
      return astar.areas.get(each.getLogicX(), each.getLogicY()) == ownArea && isOfClassInOwnArea(each, targetClass);
    });
    const auto distanceTo = [from](const Building* building) {
      return distanceBetween(from, building->getCenterCell());
    };
    // The own area wins unless its building is at least 10 cells farther away. With the overall
    // nearest at distance 6, one in the own area is taken at 15 but not at 16.
    if (inOwnArea && distanceTo(inOwnArea) < distanceTo(best) + kOwnAreaBonus) best = inOwnArea;
  }
  attackCell = claimAttackCell(unit, from, *best);
  return best;
}

// A wall is searched along one side, any other building around its whole rim. The unit's
// destination is updated at once, before a path to the cell has been sought.
Cell PlayerScene::claimAttackCell(Person& unit, Cell from, const Building& building) const {
  const Cell cell = building.classCode == BUILDINGTYPE_WALL ? findBuildingAttackPos(from, building)
                                                            : findBuildingAttackPos_new(from, building);
  unit.updateDestPosition(cell.x, cell.y);
  return cell;
}

Cell PlayerScene::findBuildingAttackPos(Cell from, const Building& wall) const {
  return nearestFreeCell(astar, from, wall);
}

Cell PlayerScene::findPersonAttackPos(Cell from, const BaseObj& enemy) const {
  return nearestFreeCell(astar, from, enemy);
}

Cell PlayerScene::findBuildingAttackPos_new(Cell from, const Building& building) const {
  const Cell last = building.getCell();
  const Cell first = last - Cell{1, 1} * (building.getLogicWidth() - 1);
  Cell best = last;
  std::pair bestRank{kFar, kFar};
  for (int x = first.x; x <= last.x; ++x) {
    for (int y = first.y; y <= last.y; ++y) {
      const bool onRim = x == first.x || x == last.x || y == first.y || y == last.y;
      if (!onRim || !isOnGrid(x, y)) continue;
      // Pairs compare their first members first, so claims outweigh distance: an unclaimed cell at
      // squared distance 25 beats one with a claim of 1 at squared distance 1. If the whole rim is
      // off the grid, the building's last cell is returned.
      if (const std::pair rank{astar.destMap.get(x, y), squaredDistance(from, {x, y})}; rank < bestRank) {
        bestRank = rank;
        best = {x, y};
      }
    }
  }
  return best;
}

bool PlayerScene::nextAttackPerson(Person& unit) {
  constexpr int kAnywhere = 999999;
  // A defender is held to its guard range only until it finds an enemy. The status added below
  // lifts the limit for its later searches.
  const bool onGuard = unit.side == kDefenders && !unit.isStatus(PersonStatus::Engaged);
  const int range = onGuard ? unit.guardRange / kRangeUnit : kAnywhere;
  const AimFilter filter = unit.isFlying() ? AimFilter::AirFirst : AimFilter::Ground;
  Person* enemy = findNearPerson(unit.getLogicX(), unit.getLogicY(), 0, range, filter, kAttackers);
  if (!enemy) return false;
  unit.addStatus(PersonStatus::Engaged);
  unit.target = enemy;
  unit.restartRetargetTimer();
  unit.move2Obj(*enemy);
  return true;
}

Person* PlayerScene::canAttackEnemy(const Person& unit) const {
  return nearestEnemy(sideLists[opponentsOf(unit.side)], unit, unit.shortRange() + unit.rangeBonus(), 1);
}

// Sight is a flat 20 cells, without the unit's own range or the enemy's width, since the unit
// walks up to its target afterwards.
bool PlayerScene::findFlashEnemy(Person& unit) {
  constexpr int kSight = 20;
  Person* enemy = nearestEnemy(sideLists[opponentsOf(unit.side)], unit, kSight, 0);
  if (!enemy) return false;
  unit.target = enemy;
  unit.walkToEnemy();
  return true;
}

Person* PlayerScene::findNearSoldierWithAddHP(Cell from, int side) const {
  // While someone on the ground is wounded, units at full health are passed over. Otherwise the
  // nearest healthy one is taken, so that a healer still has a unit to follow.
  const bool anyWounded = std::ranges::any_of(
      sideLists[side], [](const auto& unit) { return !unit->isFlying() && !unit->isEmptyHP() && !unit->isFullHp(); });
  Person* nearest = nullptr;
  int least = kFar;
  for (const auto& unit : sideLists[side]) {
    if (unit->isOnTower() || !unit->isAlive() || unit->isHealer() || unit->isFlying()) continue;
    const int distance = squaredDistance(from, unit->getCell());
    if (distance >= least || (anyWounded && unit->isFullHp())) continue;
    nearest = unit.get();
    least = distance;
  }
  return nearest;
}

Person* PlayerScene::findNearPerson(int x, int y, int minDistance, int range, AimFilter filter, int side) const {
  const auto nearestAmong = [&](bool flying) {
    Person* nearest = nullptr;
    // This is the first distance that no longer counts, hence the 1 added to the range. The range
    // is capped at the map's size beforehand, because the square of nextAttackPerson's 999999
    // would overflow an int.
    int beyond = std::min(range, LOGIC_MAP_SIZE) * kCellsPerTile + 1;
    for (const auto& unit : sideLists[side]) {
      if (squaredDistance({x, y}, unit->getCell()) >= beyond * beyond) continue;
      if (unit->isFlying() != flying || !isExposed(*unit)) continue;
      // A unit nearer than minDistance is passed over without narrowing the search, so one farther
      // out can still be found. After a hit at whole distance 3, a later unit must have a squared
      // distance below 9 to replace it.
      if (const int distance = wholeDistance({x, y}, unit->getCell()); distance >= minDistance) {
        nearest = unit.get();
        beyond = distance;
      }
    }
    return nearest;
  };
  if (range < 0) return nullptr;
  // Air and AirFirst both look for fliers first, and only AirFirst goes on to units on the ground.
  Person* nearest = nearestAmong(filter != AimFilter::Ground);
  return !nearest && filter == AimFilter::AirFirst ? nearestAmong(false) : nearest;
}

bool PlayerScene::canStop(const Person& unit) const {
  for (const auto& other : sideLists[unit.side]) {
    // Only units earlier in the list can block this one. Of two that share a cell, the earlier may
    // stay and the later has to move on, so they do not both give way.
    if (other.get() == &unit) break;
    if (other->getCell() != unit.getCell() || !isExposed(*other) || other->isFlying() != unit.isFlying()) continue;
    // A unit that is walking or jumping is just passing through and does not hold the cell.
    if (other->state != PersonState::Walk && other->state != PersonState::Jump) return false;
  }
  return true;
}

// A unit on a tower counts here, unlike in isExposed.
bool PlayerScene::hasPerson(const Person& unit) const { return isEnlisted(unit) && unit.isAlive() && !unit.isHidden(); }

}  // namespace kesh
