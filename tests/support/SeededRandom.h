#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace support {

/// Draws that are the same on every platform: the standard fixes its engines, but not its distributions.
/// Take one draw a statement, or in a braced list, since compilers evaluate arguments in different orders.
class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}

  /// Both ends included.
  int between(int low, int high) { return low + static_cast<int>(engine_() % static_cast<uint32_t>(high - low + 1)); }
  bool chance(int percent) { return between(0, 99) < percent; }

  template <typename Range>
  auto oneOf(const Range& choices) {
    return choices[between(0, static_cast<int>(std::size(choices)) - 1)];
  }

 private:
  std::mt19937 engine_;
};

}  // namespace support
