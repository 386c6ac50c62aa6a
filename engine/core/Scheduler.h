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
  /// From now on, or with 0 no longer, every update runs as many steps of exactly this length as the time it brings
  /// holds, and carries the rest to the next: a long update runs several steps, a short one may run none. With a most
  /// above 0, no update runs more steps than that, and the time that it could not run waits for the updates that
  /// follow, so that the frames go on being drawn and touched while the steps catch up. Setting another length, or 0,
  /// drops what was carried; setting the same one keeps it, whatever the most.
  void setFixedStep(float seconds, int mostPerUpdate = 0);
  /// Starts the fixed steps afresh, with nothing carried.
  void restartFixedSteps() { backlog_ = 0; }
  /// Adds time that passed outside the updates, as after an absence, to what the fixed steps have to run, as long as
  /// it lasted: neither the time scale nor the steps per update multiply it. The update that runs now starts on it,
  /// even from inside one of its steps, within its most. Nothing without fixed steps.
  void catchUp(double seconds);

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
  float fixedStep_ = 0;
  int mostStepsPerUpdate_ = 0;
  /// Seconds that the fixed steps have still to run; a double, so that the frames of a long battle add up exactly.
  double backlog_ = 0;
};

Scheduler& scheduler();

}  // namespace engine
