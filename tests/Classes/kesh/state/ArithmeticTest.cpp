/*
 * Pins down the edges of the number helpers of the game state: what does not fit 32 bits becomes
 * the nearest limit and does not wrap round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "kesh/state/Arithmetic.h"

namespace kesh {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST(Arithmetic, NarrowsAWideNumberOrAFloatToTheNearestThat32BitsHold) {
  const std::pair<int64_t, int> wide[] = {
      {0, 0}, {-7, -7}, {int64_t{kMost} + 1, kMost}, {int64_t{kLeast} - 1, kLeast}, {int64_t{1} << 40, kMost}};
  for (const auto& [value, narrowed] : wide) EXPECT_EQ(saturate(value), narrowed) << value;

  // Fractions are cut towards zero, so -1.9 gives -1 and not -2; NaN, which is near no number,
  // gives 0.
  const std::pair<double, int> floats[] = {{1.9, 1},
                                           {-1.9, -1},
                                           {2.2e9, kMost},
                                           {-2.5e9, kLeast},
                                           {std::numeric_limits<double>::infinity(), kMost},
                                           {-std::numeric_limits<double>::infinity(), kLeast},
                                           {std::nan(""), 0}};
  for (const auto& [value, whole] : floats) EXPECT_EQ(wholePart(value), whole) << value;
}

TEST(Arithmetic, AShortfallIsTheWholePriceAndMoreWhenTheBalanceIsBelowZero) {
  // With 10 to pay from -5, 15 are missing. From kLeast it would be 2147483658, which is cut to
  // kMost. A price below zero leaves nothing missing.
  const std::tuple<int, int, int> cases[] = {
      // price, balance, shortfall
      {10, 4, 6},         {10, 10, 0},        {10, 50, 0}, {10, -5, 15},       {10, kLeast, kMost},
      {kMost, -1, kMost}, {0, kLeast, kMost}, {-5, 0, 0},  {kLeast, kMost, 0},
  };
  for (const auto& [price, balance, missing] : cases) {
    EXPECT_EQ(shortfall(price, balance), missing) << price << " from " << balance;
  }
}

}  // namespace
}  // namespace kesh
