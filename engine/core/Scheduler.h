#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// Steps the actions and then fires the timers, once a frame. Nodes reach it through `Node::schedule`.
class Scheduler {
 public:
  /// Gets the seconds since it last fired.
  using Method = void (Ref::*)(float);

  /// The timer first fires after one interval (0: every frame). Scheduling it again only changes its interval.
  /// The target is not owned: it must unschedule before it dies.
  void schedule(Ref* target, Method method, float interval, bool paused);
  void unschedule(Ref* target, Method method);
  void unscheduleAll(Ref* target);
  void setPaused(Ref* target, bool paused);

  /// Multiplies every elapsed time.
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }
  /// Runs each update as that many updates of the same length, one after the other: the game then goes that many
  /// times as fast in the same steps, where a larger time scale would take fewer and longer ones. At least 1.
  void setStepsPerUpdate(int steps) { stepsPerUpdate_ = steps < 1 ? 1 : steps; }
  int getStepsPerUpdate() const { return stepsPerUpdate_; }

  void update(float seconds);

 private:
  struct Timer {
    Ref* target;  ///< Null once cancelled; such entries go after the next update.
    Method method;
    float interval;
    float elapsed;
    bool paused;
  };

  void step(float seconds);

  std::vector<Timer> timers_;
  float timeScale_ = 1;
  int stepsPerUpdate_ = 1;
};

Scheduler& scheduler();

}  // namespace engine
