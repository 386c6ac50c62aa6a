#pragma once

#include <cstdint>

namespace engine {

/// The time of day. It has nothing to do with the scheduler's elapsed times.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since 1970.
  virtual std::int64_t nowMs() const = 0;
  virtual void sleepMs(std::int64_t ms) = 0;
};

Clock& wallClock();
/// The clock is not owned; null brings the system's back.
void setWallClock(Clock* clock);

}  // namespace engine
