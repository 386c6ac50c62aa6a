/*
 * Sizes, empties and fills a grid of integers whose cells lie row after row in one vector.
 */
#include "kesh/world/MapData.h"

#include <algorithm>

namespace kesh {

void MapData::init(int width, int height) {
  width_ = width;
  height_ = height;
  cells_.assign(static_cast<std::size_t>(width) * height, 0);
}

void MapData::release() { *this = MapData(); }

void MapData::cleanup() { std::ranges::fill(cells_, 0); }

void MapData::set(int x, int y, int w, int h, int value) {
  // The start moves but the width stays: x = -2 with w = 5 fills columns 0 to 4.
  x = std::max(x, 0);
  y = std::max(y, 0);
  const int right = std::min(x + w, width_);
  const int bottom = std::min(y + h, height_);
  for (int row = y; row < bottom; ++row) {
    for (int column = x; column < right; ++column) cells_[indexOf(column, row)] = value;
  }
}

}  // namespace kesh
