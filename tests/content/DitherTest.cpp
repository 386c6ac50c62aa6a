/*
 * Dithers flat 4x4 images of each alpha from 0 to 255 and checks the mean and the form of the
 * result.
 */
#include "builder/core/Dither.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace content {
namespace {

TEST(Dither, KeepsTheMeanOfEveryShadeWithFourBitsAndChangesNothingWithEight) {
  Image shade(4, 4);
  for (uint32_t alpha = 0; alpha <= 255; ++alpha) {
    std::ranges::fill(shade.pixels, alpha << 24 | alpha << 16 | alpha / 2 << 8);
    EXPECT_TRUE(dithered(shade, {}) == shade) << alpha;

    double mean = 0;
    for (const uint32_t pixel : dithered(shade, {4, 4, 4, 4}).pixels) {
      // A four-bit value fills a byte by repeating itself, as 0xA becomes 0xAA, so both halves of
      // each channel must agree.
      EXPECT_EQ(pixel >> 4 & 0x0f0f0f0f, pixel & 0x0f0f0f0f) << "not a value of four bits";
      EXPECT_LE(pixel >> 16 & 0xff, pixel >> 24) << "brighter than its alpha";
      mean += (pixel >> 24) / 16.0;
    }
    EXPECT_NEAR(mean, alpha, 1);
  }
}

}  // namespace
}  // namespace content
