#pragma once

// The measures of the base's grid and the depths of what is drawn on it.
//
// The grid is a diamond: cell (0, 0) is its top corner, x runs down to the left and y down to the right. A tile is
// 2 by 2 cells. An object's cell is the corner of its footprint with the largest coordinates, so the lowest on screen.

namespace kesh {

inline constexpr int LOGIC_MAP_SIZE = 84;
inline constexpr int kCellsPerTile = 2;

/// The box around one cell's diamond, in scene pixels.
inline constexpr int kCellWidth = 56;
inline constexpr int kCellHeight = 42;

/// Buildings stand within these cells, on both axes.
inline constexpr int kFirstBuildCell = 2;
inline constexpr int kLastBuildCell = 81;

/// The tables give ranges in hundredths.
inline constexpr int kRangeUnit = 100;

struct Cell {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(Cell, Cell) = default;
  friend constexpr Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Cell operator-(Cell a, Cell b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Cell operator*(Cell a, int factor) { return {a.x * factor, a.y * factor}; }
};

constexpr bool isOnGrid(int x, int y) { return x >= 0 && x < LOGIC_MAP_SIZE && y >= 0 && y < LOGIC_MAP_SIZE; }

/// Z orders on the world node. Whatever stands on the grid sorts itself between `kStanding` and `kLifted`.
namespace depth {
inline constexpr int kBackground = 0;
inline constexpr int kGround = 1;
inline constexpr int kUnderfoot = 4;
inline constexpr int kRangeCircle = 5;
inline constexpr int kRubble = 6;
inline constexpr int kStanding = 10;
/// What one cell further down the screen adds.
inline constexpr int kPerCell = 4;
inline constexpr int kLifted = 5100;
inline constexpr int kEffects = 5201;
inline constexpr int kRisingText = 10200;
inline constexpr int kOverlay = 10201;
}  // namespace depth

}  // namespace kesh
