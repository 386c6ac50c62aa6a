#include "kesh/battle/AStar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <span>
#include <utility>

#include "kesh/data/Ids.h"

namespace kesh {
namespace {

/// The order in which neighbours are examined, which decides between those of equal cost.
constexpr Cell kNeighbours[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

constexpr int kLeastBuildingId = 100;
constexpr int kNoArea = -1;

/// A diagonal step squeezes between two walls that touch at a corner, but never brushes past a single obstacle.
bool canCutCorner(int oneSide, int otherSide) {
  return (oneSide < kLeastBuildingId && otherSide < kLeastBuildingId) || (isWall(oneSide) && isWall(otherSide));
}

/// Labels that have been found to name one area. The least of them stands for all.
class MergedLabels {
 public:
  int add() {
    parents_.push_back(static_cast<int>(parents_.size()));
    return parents_.back();
  }

  int resolve(int label) {
    while (parents_[label] != label) label = parents_[label] = parents_[parents_[label]];
    return label;
  }

  void merge(int one, int other) {
    one = resolve(one);
    other = resolve(other);
    parents_[std::max(one, other)] = std::min(one, other);
  }

 private:
  std::vector<int> parents_{0};
};

/// Gives connected cells whose terrain belongs a common label, in one scan by rows.
/// Cells that touch only at a corner are joined through the left neighbour of the cell in hand, or not at all.
template <typename Predicate>
void labelAreas(const MapData& terrain, MapData& labels, Predicate belongs) {
  const int width = terrain.width();
  const std::span<const int32_t> ground = terrain.cells();
  const std::span<int32_t> label = labels.cells();
  MergedLabels merged;
  for (int y = 0, cell = 0; y < terrain.height(); ++y) {
    int left = kNoArea;
    for (int x = 0; x < width; left = label[cell], ++x, ++cell) {
      if (!belongs(ground[cell])) {
        label[cell] = kNoArea;
        continue;
      }
      const int above = y > 0 ? label[cell - width] : kNoArea;
      label[cell] = above > 0 ? above : left > 0 ? left : merged.add();
      if (left == above || left <= 0 || y == 0) continue;
      int upper = above > 0 ? above : label[cell - width - 1];
      if (upper <= 0 && x + 1 < width) upper = label[cell - width + 1];
      if (upper > 0) merged.merge(left, upper);
    }
  }
  for (int32_t& value : label) {
    if (value > 0) value = merged.resolve(value);
  }
}

}  // namespace

void AStar::init(int width, int height) {
  for (MapData* grid : {&terrain, &areas, &destMap, &wallAreas}) grid->init(width, height);
  searchMarks_.assign(terrain.cells().size(), false);
  visits_.assign(terrain.cells().size(), {});
}

bool AStar::search(int startX, int startY, int& targetX, int& targetY, const SearchOptions& options) {
  const auto clampToGrid = [this](int x, int y) {
    return Cell{std::clamp(x, 0, terrain.width() - 1), std::clamp(y, 0, terrain.height() - 1)};
  };
  Cell target = clampToGrid(targetX, targetY);
  const bool reached = findPath(clampToGrid(startX, startY), target, options, mainPath);
  // A straightening search that gives up leaves `substituted` set, even though this search succeeded.
  substituted = !options.wallsPassable && !straighten(options);
  if (!reached) substituted = true;
  targetX = target.x;
  targetY = target.y;
  return reached;
}

bool AStar::findPath(Cell start, Cell& target, const SearchOptions& options, std::vector<AStarNode>& path) {
  path.clear();
  if (start == target) return true;

  const Outcome outcome = explore(start, target, options);
  procCloseList(indexOf(start), outcome.end, path);
  // The last node bears the cost of the whole distance, which the search for the key cell sees as one more rise.
  path.back().cost = countDistance(start.x, start.y, target.x, target.y);
  target = path.back().cell();
  return outcome.reached;
}

void AStar::procCloseList(int start, int end, std::vector<AStarNode>& path) const {
  for (int cell = end;; cell = visits_[cell].parent) {
    path.push_back(visits_[cell].node);
    if (cell == start) break;
  }
  std::ranges::reverse(path);
}

AStar::Outcome AStar::explore(Cell start, Cell target, const SearchOptions& options) {
  const int width = terrain.width();
  const int height = terrain.height();
  const int32_t* const ground = terrain.cells().data();
  uint8_t* const seen = searchMarks_.data();
  const int startCell = indexOf(start);
  const int targetCell = indexOf(target);
  const int wholeDistance = countDistance(start.x, start.y, target.x, target.y);
  const int stepLimit = options.extraSteps + static_cast<int>(std::sqrt(wholeDistance));
  const int beyondReach = std::clamp(options.reach, 0, width + height) + 1;
  const int stride = options.unitWidth < 2 ? 1 : 2;

  std::ranges::fill(searchMarks_, false);
  openSet_.reset(width * height, width * width + height * height + width * height);
  // The start stays unmarked: it may lie within reach, and is then reached by stepping back onto it.
  visits_[startCell] = {{start.x, start.y, wholeDistance}, startCell, 0};
  openSet_.push(startCell, wholeDistance);

  int nearestCell = startCell;
  std::pair nearestRank{std::numeric_limits<int>::max(), 0};
  while (!openSet_.empty()) {
    const int cell = openSet_.pop();
    const auto [x, y, cost] = visits_[cell].node;
    const int steps = visits_[cell].steps + 1;
    if (const std::pair rank{std::abs(x - target.x) + std::abs(y - target.y), cost}; rank < nearestRank) {
      nearestRank = rank;
      nearestCell = cell;
    }

    const bool exhausted = steps > stepLimit;
    const bool nearEdge = x < stride || y < stride || x >= width - stride || y >= height - stride;
#pragma GCC unroll 8
    for (const auto [dx, dy] : kNeighbours) {
      if (nearEdge && !terrain.isValidPos(x + dx * stride, y + dy * stride)) continue;
      const int next = cell + dy * width + dx;
      if (seen[next] && !exhausted) continue;
      if (ground[next] != 0 && next != targetCell && !(options.wallsPassable && kesh::isWall(ground[next]))) continue;
      if (dx != 0 && dy != 0 && !canCutCorner(ground[cell + dx], ground[cell + dy * width])) continue;

      const int distance = countDistance(x + dx, y + dy, target.x, target.y);
      const bool reached = distance < beyondReach * beyondReach;
      if (!reached && exhausted) return {nearestCell, false};
      if (!reached && next == startCell) continue;
      visits_[next] = {{x + dx, y + dy, steps + distance}, cell, steps};
      if (reached) return {next, true};
      seen[next] = true;
      openSet_.push(next, steps + distance);
    }
  }
  return {nearestCell, false};
}

bool AStar::straighten(const SearchOptions& options) {
  const auto key = findKeyPt_Result();
  if (key == mainPath.end()) return true;

  Cell end = key->cell();
  if (!findPath(mainPath.front().cell(), end, options, secondPath_)) return false;
  if (end == key->cell()) procResult(key);
  return true;
}

AStar::PathPlace AStar::findKeyPt_Result() const {
  const auto rise = std::ranges::adjacent_find(mainPath, std::less{}, &AStarNode::cost);
  return std::ranges::adjacent_find(rise, mainPath.end(), std::greater{}, &AStarNode::cost);
}

void AStar::procResult(PathPlace key) {
  // Both parts keep the key cell, so it stands twice in the result.
  mainPath.erase(mainPath.begin(), key);
  mainPath.insert(mainPath.begin(), secondPath_.begin(), secondPath_.end());
}

const AStarNode* AStar::findNode(const std::vector<AStarNode>& path, int x, int y) {
  const auto found = std::ranges::find(path, Cell{x, y}, &AStarNode::cell);
  return found != path.end() ? &*found : nullptr;
}

int AStar::indexOf(Cell cell) const { return cell.y * terrain.width() + cell.x; }

void AStar::procDestPt(int startX, int startY, int& x, int& y) const {
  if (x == startX && y == startY) return;
  const bool alongX = std::abs(x - startX) > std::abs(y - startY);
  int& major = alongX ? x : y;
  int& minor = alongX ? y : x;
  const int majorStart = alongX ? startX : startY;
  const int majorStep = major < majorStart ? 1 : -1;
  const int minorStep = ((alongX ? startY : startX) - minor) / std::abs(majorStart - major);

  for (int tested = 0, shifted = minor; tested < std::abs(majorStart - major); ++tested) {
    if ((alongX ? terrain.get(major, shifted) : terrain.get(shifted, major)) == 0) {
      minor = shifted;
      return;
    }
    major += majorStep;
    shifted += minorStep;
  }
}

bool AStar::isWall(int x, int y) const { return kesh::isWall(terrain.get(x, y)); }

void AStar::rebuildMapArea() {
  labelAreas(terrain, areas, [](int ground) { return ground <= 0; });
}

void AStar::rebuildMapArea_Wall() {
  labelAreas(terrain, wallAreas, [](int ground) { return kesh::isWall(ground); });
}

}  // namespace kesh
