#include "engine/core/Clock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

class SystemClock final : public Clock {
 public:
  std::int64_t nowMs() const override {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  }
  void sleepMs(std::int64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

Clock* replacement = nullptr;

}  // namespace

Clock& wallClock() {
  static auto* system = new SystemClock;
  return replacement ? *replacement : *system;
}

void setWallClock(Clock* clock) { replacement = clock; }

}  // namespace engine
