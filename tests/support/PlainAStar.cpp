/*
 * Finds paths over a terrain grid with a step-limited best-first search, and labels its connected
 * areas. A search explores from the start, then walks the parents in the closed set back from the
 * target to build the path. If the target is out of reach, the nearest explored cell takes its
 * place. The open and closed sets are members that each search overwrites, including the second
 * search that straightening may start.
 */
#include "support/PlainAStar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace support {
namespace {

using kesh::Cell;

// The order matters: the first cell to discover a neighbour stays its parent.
constexpr Cell kSteps[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

bool isWall(int ground) { return ground / 100 == 103; }
int squaredDistance(Cell a, Cell b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
// Rounds down, so a diagonal neighbour, at 1.41, is at distance 1 and within a reach of 1.
int wholeDistance(Cell a, Cell b) { return static_cast<int>(std::sqrt(squaredDistance(a, b))); }
int manhattanDistance(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace

bool PlainAStar::search(Cell start, Cell& target, const kesh::SearchOptions& options, std::list<Node>& path) {
  substituted = false;
  for (Cell* cell : {&start, &target}) {
    *cell = {std::clamp(cell->x, 0, terrain_.width() - 1), std::clamp(cell->y, 0, terrain_.height() - 1)};
  }
  path.clear();
  if (start == target) return true;

  const int wholeCost = squaredDistance(start, target);
  const bool reached = explore(start, target, options);
  if (!reached) {
    const auto distanceLeft = [&](const Node& node) { return manhattanDistance(node.cell, target); };
    // The start is always closed by now, so there is a cell to choose.
    target = std::ranges::min_element(closed_, {}, distanceLeft)->cell;
  }

  // The last node carries the squared distance of the whole way as its cost, not its own, and
  // straighten compares these costs.
  path.push_back({.cell = target, .parent = target, .cost = wholeCost});
  for (Node node = takeClosed(target); node.cell != start;) {
    node = takeClosed(node.parent);
    path.push_front(node);
  }
  if (!options.wallsPassable && &path == &mainPath) straighten(options);
  // This has to come after straighten, whose inner search resets the flag.
  if (!reached) substituted = true;
  return reached;
}

bool PlainAStar::explore(Cell start, Cell& target, const kesh::SearchOptions& options) {
  open_.clear();
  closed_.clear();
  kesh::MapData seen;
  seen.init(terrain_.width(), terrain_.height());
  const int stepLimit = options.extraSteps + wholeDistance(start, target);

  open_.insert({start, target, squaredDistance(start, target), 0});
  seen.set(start.x, start.y, 1);
  while (!open_.empty()) {
    const Node current = *open_.begin();
    open_.erase(open_.begin());
    closed_.insert(current);
    for (const Cell step : kSteps) {
      const Cell next{current.cell.x + step.x, current.cell.y + step.y};
      const int steps = current.steps + 1;
      if (!canStep(current.cell, next, target, options)) continue;
      if (options.reach > 0 ? wholeDistance(next, target) <= options.reach : next == target) {
        target = next;
        closed_.insert({next, current.cell, steps, steps});
        return true;
      }
      // One step over the limit ends the whole search, even with cells still open. Over a distance
      // of 5 with 10 extra steps, looking at a 16th step fails unless it reaches the goal, which
      // is tested first.
      if (steps > stepLimit) return false;
      if (seen.get(next.x, next.y) == 0) {
        seen.set(next.x, next.y, 1);
        // The estimate is the squared distance, so it outweighs the steps: 3 and 4 cells away it
        // is 25, against 1 for a step. The path found need not be the shortest.
        open_.insert({next, current.cell, steps + squaredDistance(next, target), steps});
      }
    }
  }
  return false;
}

bool PlainAStar::canStep(Cell from, Cell to, Cell target, const kesh::SearchOptions& options) const {
  if (!terrain_.isValidPos(to.x, to.y)) return false;
  // A wide unit also needs the cell beyond to be on the map: going from x = 4 to 5 checks 6.
  if (options.unitWidth >= 2 && !terrain_.isValidPos(2 * to.x - from.x, 2 * to.y - from.y)) return false;
  const int ground = terrain_.get(to.x, to.y);
  if (to != target && ground != 0 && !(options.wallsPassable && isWall(ground))) return false;
  if (to.x == from.x || to.y == from.y) return true;
  const int oneSide = terrain_.get(to.x, from.y);
  const int otherSide = terrain_.get(from.x, to.y);
  // Ground of 100 or more beside a diagonal step blocks it, unless both sides are walls.
  if (oneSide >= 100 || otherSide >= 100) return isWall(oneSide) && isWall(otherSide);
  return true;
}

PlainAStar::Node PlainAStar::takeClosed(Cell cell) {
  return closed_.extract(std::ranges::find(closed_, cell, &Node::cell)).value();
}

void PlainAStar::straighten(const kesh::SearchOptions& options) {
  bool risen = false;
  for (auto node = mainPath.begin(); std::next(node) != mainPath.end(); ++node) {
    if (std::next(node)->cost > node->cost) risen = true;
    // Looks for the first cost peak: with 20, 14, 18, 11 the key cell is the one at 18. The way up
    // to it is then searched anew, and replaced only if that search ends exactly there.
    if (!risen || std::next(node)->cost >= node->cost) continue;

    const Cell keyCell = node->cell;
    Cell end = keyCell;
    std::list<Node> secondPath;
    if (search(mainPath.front().cell, end, options, secondPath) && end == keyCell) {
      while (mainPath.front().cell != keyCell) mainPath.pop_front();
      mainPath.splice(mainPath.begin(), secondPath);
    }
    return;
  }
}

void PlainAStar::label(kesh::MapData& labels, bool walls) const {
  labels.init(terrain_.width(), terrain_.height());
  int nextLabel = 1;
  for (int y = 0; y < terrain_.height(); ++y) {
    for (int x = 0; x < terrain_.width(); ++x) {
      if (walls ? !isWall(terrain_.get(x, y)) : terrain_.get(x, y) > 0) {
        labels.set(x, y, -1);
        continue;
      }
      const int above = labels.get(x, y - 1);
      const int left = labels.get(x - 1, y);
      labels.set(x, y, above > 0 ? above : left > 0 ? left : nextLabel++);
      for (const int other : {above, labels.get(x - 1, y - 1), labels.get(x + 1, y - 1)}) {
        if (left <= 0 || other <= 0) continue;
        // Joins two areas that meet here, after the cell has its label: with 4 on the left and 1
        // above right, the cell gets 4, then every 4 becomes 1. Labels can therefore have gaps.
        if (left != other) std::ranges::replace(labels.cells(), std::max(left, other), std::min(left, other));
        break;
      }
    }
  }
}

}  // namespace support
