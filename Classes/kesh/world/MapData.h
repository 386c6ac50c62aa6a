#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kesh {

/// A grid of one integer for each cell. Outside the grid every read gives 0 and every write does nothing.
class MapData {
 public:
  /// Sizes the grid, with all cells 0.
  void init(int width, int height);
  /// Frees the cells; the size becomes 0 by 0.
  void release();
  /// Sets every cell to 0.
  void cleanup();

  int width() const { return width_; }
  int height() const { return height_; }
  bool isValidPos(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  int get(int x, int y) const { return isValidPos(x, y) ? cells_[indexOf(x, y)] : 0; }
  void set(int x, int y, int value) {
    if (isValidPos(x, y)) cells_[indexOf(x, y)] = value;
  }
  /// Fills a rectangle. One that starts below 0 is moved onto the grid, not clipped.
  void set(int x, int y, int w, int h, int value);

  /// Both return the cell's new value.
  int add(int x, int y, int delta) { return isValidPos(x, y) ? cells_[indexOf(x, y)] += delta : 0; }
  int sub(int x, int y, int delta) { return add(x, y, -delta); }

  /// All cells, row after row, for loops that do their own bounds checks.
  std::span<std::int32_t> cells() { return cells_; }
  std::span<const std::int32_t> cells() const { return cells_; }

 private:
  int indexOf(int x, int y) const { return y * width_ + x; }

  std::vector<std::int32_t> cells_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kesh
