#pragma once

#include <cstdint>

/// The shared server clock. It counts from launch until the login sets it, moves only when it is read, and follows
/// the device's clock in between. Main thread only.

inline constexpr int kMsPerSecond = 1000;

/// The last reading of the clock, in Unix milliseconds.
extern int64_t m_currentTime;
/// What the device's clock showed at that reading.
extern int64_t m_currentMilliSecond;

/// The device's wall clock in milliseconds since 1970.
int64_t getLocalTimeMs();

int64_t getServerSeconds();
void setServerTime(int64_t milliseconds);

namespace kesh {

/// The device's wall clock, not the server's.
inline int64_t getCurTime() { return getLocalTimeMs(); }

/// Whether `intervalMs` have gone by on the device's clock since `sinceMs`. A clock that was set back in between
/// counts as time enough: what waits on it would otherwise wait until the clock caught up again.
inline bool hasLocalTimePassed(int64_t sinceMs, int64_t intervalMs) {
  const int64_t gone = getCurTime() - sinceMs;
  return gone < 0 || gone >= intervalMs;
}

}  // namespace kesh
