#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace server {

/// Draws that repeat on every platform for a given seed, and that cannot be foretold without one.
class Chance {
 public:
  explicit Chance(std::optional<uint64_t> seed) {
    if (seed) seeded_.emplace(*seed);
  }

  /// From `low` to `high`, both included.
  int64_t between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low + 1));
  }

  /// One element of a list that is not empty.
  const auto& among(const auto& list) { return list[between(0, std::ssize(list) - 1)]; }

 private:
  uint64_t next() {
    if (seeded_) return (*seeded_)();
    std::random_device device;
    return uint64_t{device()} << 32 | device();
  }

  std::optional<std::mt19937_64> seeded_;
};

}  // namespace server
