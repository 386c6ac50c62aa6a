#include "server/world/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace server {
namespace {

using Tile = Layout::Tile;

/// A walled rectangle by its corner pieces. A plan names the rooms of one side; the others are those turned.
struct Room {
  Tile low;
  Tile high;
};

constexpr Room ring(int innerHalf) { return {{-innerHalf - 1, -innerHalf - 1}, {innerHalf, innerHalf}}; }

// The rooms measure multiples of three tiles inside, which is the size of most buildings.
constexpr Room kKeep = ring(2);
constexpr Room kCourt = ring(5);
constexpr Room kCourtBay{{-4, -10}, {3, -6}};
constexpr Room kCourtWing{{-6, -13}, {5, -6}};
constexpr Room kCourtCorner{{-13, -13}, {-6, -6}};
constexpr Room kCourtSail{{-6, -13}, {12, -6}};
constexpr Room kBailey = ring(6);
constexpr Room kBaileyBay{{-4, -11}, {3, -7}};
constexpr Room kBaileyWing{{-7, -14}, {6, -7}};
constexpr Room kBaileyTurret{{-11, -11}, {-7, -7}};
constexpr Room kBaileyCorner{{-14, -14}, {-7, -7}};

/// From the most wall pieces to the fewest.
const std::vector<Room> kPlans[] = {
    {kKeep, kBailey, kBaileyWing, kBaileyCorner},
    {kKeep, kBailey, kBaileyWing, kBaileyTurret},
    {kCourt, kCourtWing, kCourtCorner},
    {kKeep, kBailey, kBaileyWing},
    {kCourt, kCourtSail},
    {kCourt, kCourtWing},
    {kKeep, kBailey, kBaileyBay},
    {kCourt, ring(9)},
    {kCourt, kCourtBay},
    {kKeep, ring(9)},
    {kKeep, kBailey},
    {ring(8)},
    {kCourt},
    {kKeep},
    {},
};

constexpr int kSides = 4;
/// Opposite sides follow each other, so that a pair stands symmetrically too.
constexpr int kSideOrder[kSides] = {0, 2, 1, 3};
/// The outermost tiles stay empty, to leave an attacker room to drop troops on every side.
constexpr int kReach = 19;

/// The low corner of a square after quarter turns about the middle of the area.
Tile turned(Tile corner, int size, int quarterTurns) {
  for (int i = 0; i < quarterTurns; ++i) corner = {-size - corner.y, corner.x};
  return corner;
}

std::set<std::pair<int, int>> piecesOf(const std::vector<Room>& plan) {
  std::set<std::pair<int, int>> pieces;
  for (const auto& [low, high] : plan) {
    for (int x = low.x; x <= high.x; ++x) {
      for (int y = low.y; y <= high.y; ++y) {
        if (x != low.x && x != high.x && y != low.y && y != high.y) continue;
        for (int side = 0; side < kSides; ++side) {
          const Tile piece = turned({x, y}, 1, side);
          pieces.emplace(piece.x, piece.y);
        }
      }
    }
  }
  return pieces;
}

/// The spots of one side for a building, row by row from the middle outwards.
std::vector<Tile> spotsByRow(int size) {
  std::vector<Tile> spots;
  for (int row = 1; row <= kReach; ++row) {
    for (int x = -row; x + size <= row; ++x) spots.push_back({x, -row});
  }
  return spots;
}

}  // namespace

Layout::Layout(const Tables& tables, int64_t townHallId) : tables_(tables) {
  const int corner = -sizeOf(townHallId) / 2;
  addAt(townHallId, {corner, corner});
}

void Layout::addWalls(int64_t wallId, int64_t pieces, int smaller) {
  const auto* plan =
      std::ranges::find_if(kPlans, [&](const auto& rooms) { return std::ssize(piecesOf(rooms)) <= pieces; });
  // Going smaller stops at the last plan that has any walls.
  for (; smaller > 0 && plan + 2 < std::end(kPlans); --smaller) ++plan;
  for (const auto& [x, y] : piecesOf(*plan)) addAt(wallId, {x, y});
  markOutside({-kHalf, -kHalf});
}

void Layout::markOutside(Tile from) {
  for (std::vector<Tile> open{from}; !open.empty();) {
    const auto [x, y] = open.back();
    open.pop_back();
    if (std::min(x, y) < -kHalf || std::max(x, y) >= kHalf || ground({x, y}) != Ground::Inside) continue;
    ground({x, y}) = Ground::Outside;
    open.insert(open.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
  }
}

void Layout::addInside(int64_t id) {
  if (!addAtFirstOf(spotsByRow(sizeOf(id)), id, Ground::Inside)) addOutside(id);
}

void Layout::addOutside(int64_t id) {
  const int size = sizeOf(id);
  std::vector<Tile> spots = spotsByRow(size);
  std::ranges::stable_sort(spots, {}, [size](Tile spot) {
    const int x = 2 * spot.x + size;
    const int y = 2 * spot.y + size;
    return x * x + y * y;
  });
  addAtFirstOf(spots, id, Ground::Outside);
}

bool Layout::addAtFirstOf(std::span<const Tile> spots, int64_t id, Ground where) {
  const int size = sizeOf(id);
  for (int tried = 0; tried < kSides; ++tried) {
    const int side = kSideOrder[turn_++ % kSides];
    for (const Tile spot : spots) {
      const Tile corner = turned(spot, size, side);
      if (!fits(corner, size, where) || (isTrap(id) && nearTrap(cellOf(corner, size)))) continue;
      addAt(id, corner);
      return true;
    }
  }
  return false;
}

bool Layout::fits(Tile corner, int size, Ground where) {
  const int margin = where == Ground::Outside ? 1 : 0;
  for (int dx = -margin; dx < size + margin; ++dx) {
    for (int dy = -margin; dy < size + margin; ++dy) {
      const Ground found = ground({corner.x + dx, corner.y + dy});
      const bool inMargin = std::min(dx, dy) < 0 || std::max(dx, dy) >= size;
      if (inMargin ? found == Ground::Built : found != where) return false;
    }
  }
  return true;
}

void Layout::addAt(int64_t id, Tile lowCorner) {
  const int size = sizeOf(id);
  for (int dx = 0; dx < size; ++dx) {
    for (int dy = 0; dy < size; ++dy) {
      ground({lowCorner.x + dx, lowCorner.y + dy}) = kindOf(id) == kWall ? Ground::Walled : Ground::Built;
    }
  }
  buildings_.push_back({.id = id, .cell = cellOf(lowCorner, size)});
}

Cell Layout::cellOf(Tile corner, int size) {
  // A tile is two cells, and two cells of border lie before the first one.
  return {2 * (corner.x + kHalf + size) + 2, 2 * (corner.y + kHalf + size) + 2};
}

bool Layout::nearTrap(Cell cell) const {
  constexpr int kCellsApart = 6;
  return std::ranges::any_of(buildings_, [cell](const Building& other) {
    return isTrap(other.id) && std::max(std::abs(other.cell.x - cell.x), std::abs(other.cell.y - cell.y)) < kCellsApart;
  });
}

void Layout::scatterObstacles(int count, Chance& chance) {
  constexpr int kClearing = 9;
  constexpr int kWayHalfWidth = 4;
  constexpr int kTriesEach = 20;

  std::vector<int64_t> ids;
  for (const auto& [id, row] : tables_.buildings) {
    if (isObstacle(id)) ids.push_back(id);
  }
  for (int tries = count * kTriesEach; tries > 0 && count > 0 && !ids.empty(); --tries) {
    const int64_t id = ids[count % ids.size()];
    const int size = sizeOf(id);
    const auto draw = [&] { return static_cast<int>(chance.between(-kReach, kReach - size)); };
    const Tile corner{draw(), draw()};
    const bool inClearing = std::max(std::abs(corner.x), std::abs(corner.y)) < kClearing;
    const bool onWay = corner.x < 0 && std::abs(corner.y) < kWayHalfWidth;
    if (inClearing || onWay || !fits(corner, size, Ground::Outside)) continue;
    addAt(id, corner);
    --count;
  }
}

}  // namespace server
