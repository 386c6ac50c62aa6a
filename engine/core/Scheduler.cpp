#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/Singleton.h"

namespace engine {

void Scheduler::schedule(Ref* target, Method method, float interval, bool paused) {
  for (Timer& timer : timers_) {
    if (timer.target == target && timer.method == method) {
      timer.interval = interval;
      return;
    }
  }
  timers_.push_back({target, method, interval, 0, paused});
}

void Scheduler::unschedule(Ref* target, Method method) {
  for (Timer& timer : timers_) {
    if (timer.target == target && timer.method == method) timer.target = nullptr;
  }
}

void Scheduler::unscheduleAll(Ref* target) {
  for (Timer& timer : timers_) {
    if (timer.target == target) timer.target = nullptr;
  }
}

void Scheduler::setPaused(Ref* target, bool paused) {
  for (Timer& timer : timers_) {
    if (timer.target == target) timer.paused = paused;
  }
}

void Scheduler::update(float seconds) {
  seconds *= timeScale_;
  const std::size_t count = timers_.size();  // Timers set during this update wait for the next.
  actionManager().update(seconds);

  for (std::size_t i = 0; i < count; ++i) {
    Timer& timer = timers_[i];
    if (!timer.target || timer.paused) continue;
    timer.elapsed += seconds;
    if (timer.elapsed < timer.interval) continue;
    const RefPtr<Ref> target(timer.target);
    (target.get()->*timer.method)(std::exchange(timer.elapsed, 0.0f));
  }
  std::erase_if(timers_, [](const Timer& timer) { return !timer.target; });
}

Scheduler& scheduler() {
  static Singleton<Scheduler> instance;
  return instance.get();
}

}  // namespace engine
