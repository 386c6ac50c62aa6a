/*
 * Runs an action from start to end: step passes time to advance until that returns leftover
 * seconds, and does nothing without a target.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::start(Node* target) {
  target_ = target;
  done_ = false;
  ++run_;
  onStart();
}

float Action::step(float seconds) {
  if (!target_) return kUnfinished;
  const unsigned run = run_;
  const float left = advance(seconds);
  if (left < 0 || run_ != run) return kUnfinished;  // A callback inside it may have started it again.
  done_ = true;
  target_ = nullptr;
  return left;
}

void Action::stop() {
  if (std::exchange(target_, nullptr)) onStop();
}

float IntervalAction::advance(float seconds) {
  elapsed_ += seconds;
  if (elapsed_ < duration_) {
    update(elapsed_ / duration_);
    return kUnfinished;
  }
  // A duration of 0 uses no time; 0.5 stepped by 0.6 leaves 0.1.
  const float left = duration_ > 0 ? elapsed_ - duration_ : seconds;
  update(1);
  return left;
}

}  // namespace engine
