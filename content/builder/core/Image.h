#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/core/Color.h"

namespace content {

/// A rectangle of whole pixels, from the top left.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Box&) const = default;
};

/// Pixels row by row from the top, as premultiplied 0xAARRGGBB.
struct Image {
  Image() = default;
  Image(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

  uint32_t& at(int x, int y) { return pixels[y * width + x]; }
  uint32_t at(int x, int y) const { return pixels[y * width + x]; }
  Color get(int x, int y) const;
  void set(int x, int y, Color color);

  /// The smallest box around all that is visible; one pixel for an image that shows nothing.
  Box visibleBox() const;
  Image cropped(Box box) const;
  /// Without its colours, and at this share of its brightness.
  Image greyed(float brightness = 1) const;
  Image blurred(int radius) const;

  /// Four bytes a pixel: red, green, blue and straight alpha.
  std::string toRgba() const;
  std::string toPng() const;

  bool operator==(const Image&) const = default;

  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

/// Replaces each value of a grid by the mean of the square around it. Beyond the edges the edge values go on.
void boxBlur(std::vector<float>& grid, int width, int height, int radius);

}  // namespace content
