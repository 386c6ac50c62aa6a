#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "helpers/ServerClock.h"

// The state keeps 32-bit numbers, most of them as the server sent them. Whatever could overflow is worked out wider
// and narrowed through these.

namespace kesh {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
inline constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

/// What one gem skips of any timer.
inline constexpr int kSecondsPerGem = 4 * kSecondsPerMinute;

/// The nearest 32-bit integer.
constexpr int saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The whole part, as far as 32 bits hold it; 0 for NaN.
inline int wholePart(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Adds to a plain or a scrambled total, which holds at the ends of its 32 bits.
template <typename Total>
constexpr void addSaturating(Total& total, int64_t amount) {
  total = saturate(int64_t{total} + amount);
}

/// What the balance lacks of the price: 0 when it suffices, and the whole price and more when it is below 0, as far
/// as 32 bits hold it.
constexpr int shortfall(int price, int balance) { return saturate(std::max<int64_t>(int64_t{price} - balance, 0)); }

/// The server clock as the records and the wire hold it.
inline int clockSecond() { return saturate(getServerSeconds()); }

constexpr int secondsBetween(int earlier, int later) { return saturate(int64_t{later} - earlier); }

}  // namespace kesh
