#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content::art {

/// A fixed number from 0 to 1 for each pair.
inline double scatter(int x, int y) {
  uint32_t bits = static_cast<uint32_t>(x) * 0x9e3779b1u + static_cast<uint32_t>(y) * 0x85ebca77u + 0x27d4eb2fu;
  bits = (bits ^ bits >> 15) * 0x2c1b3c6du;
  bits = (bits ^ bits >> 12) * 0x297a2d39u;
  return (bits ^ bits >> 15) / 4294967296.0;
}

/// 0 before `from`, 1 after `to`, and eased between.
inline double ramp(double from, double to, double value) {
  const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

inline int floorOf(double value) { return static_cast<int>(value + 65536) - 65536; }

/// Rolling hills from 0 to 1, about one unit wide.
inline double noise(double x, double y) {
  const int column = floorOf(x), row = floorOf(y);
  const double across = ramp(0, 1, x - column), down = ramp(0, 1, y - row);
  const auto along = [&](int line) {
    return scatter(column, line) * (1 - across) + scatter(column + 1, line) * across;
  };
  return along(row) * (1 - down) + along(row + 1) * down;
}

/// Chance that comes out the same in every build. Roll once a statement, or inside braces: compilers differ in the
/// order of a call's arguments.
class Dice {
 public:
  explicit Dice(int seed) : seed_(seed) {}

  double roll(double from, double to) { return from + (to - from) * scatter(seed_, rolls_++); }
  int pick(int count) { return static_cast<int>(roll(0, count)); }

 private:
  int seed_;
  int rolls_ = 0;
};

}  // namespace content::art
