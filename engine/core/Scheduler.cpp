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

void Scheduler::setFixedStep(float seconds, int mostPerUpdate) {
  const float length = seconds > 0 ? seconds : 0;
  mostStepsPerUpdate_ = std::max(mostPerUpdate, 0);
  if (length == fixedStep_) return;
  fixedStep_ = length;
  backlog_ = 0;
}

void Scheduler::catchUp(double seconds) {
  if (fixedStep_ > 0 && seconds > 0) backlog_ += seconds;
}

void Scheduler::update(float seconds) {
  if (fixedStep_ <= 0) {
    for (int i = 0; i < stepsPerUpdate_; ++i) step(seconds * timeScale_);
    return;
  }
  // A frame of 1/30 s holds two steps of 1/60 s, though its float is a little short of two of theirs.
  constexpr double kSlack = 1e-6;
  backlog_ += double{seconds} * timeScale_ * stepsPerUpdate_;
  // A step may end the fixed steps, or start them afresh, and then it is the last of this update.
  for (int steps = 0; fixedStep_ > 0 && backlog_ >= fixedStep_ - kSlack; ++steps) {
    if (mostStepsPerUpdate_ > 0 && steps == mostStepsPerUpdate_) break;
    const float length = fixedStep_;
    backlog_ -= length;
    step(length);
    if (fixedStep_ != length) break;
  }
  if (backlog_ < 0) backlog_ = 0;
}

void Scheduler::step(float seconds) {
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
