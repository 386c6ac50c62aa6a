#include "builder/core/Dither.h"

namespace content {

Image dithered(Image image, Depth depth) {
  constexpr uint32_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // One threshold for all four channels, so that no colour comes to exceed its alpha.
      const uint32_t threshold = kBayer[y % 4][x % 4] * 16 + 8;
      uint32_t& pixel = image.at(x, y);
      const auto reduced = [&](int shift, int bits) {
        const uint32_t top = (1u << bits) - 1;
        const uint32_t level = ((pixel >> shift & 0xff) * top + threshold) / 255;
        return (level * 255 + top / 2) / top << shift;
      };
      pixel = reduced(24, depth.alpha) | reduced(16, depth.red) | reduced(8, depth.green) | reduced(0, depth.blue);
    }
  }
  return image;
}

}  // namespace content
