#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// A change of a node over time. A held action can be asked whether it is done, and can be run again.
class Action : public Ref {
 public:
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  /// The node that it runs on; null before its start and after its end.
  Node* getTarget() const { return target_; }
  /// It ran to its end, and has not been started again.
  bool isDone() const { return done_; }

  void start(Node* target);
  /// Advances by the seconds; returns those that were left over when it came to its end.
  float step(float seconds);
  /// Leaves the target as it is.
  void stop();

 protected:
  virtual void onStart() {}
  virtual void onStop() {}
  /// Returns the seconds left over once the action is done, and a negative number until then.
  virtual float advance(float seconds) = 0;

  static constexpr float kUnfinished = -1;

 private:
  Node* target_ = nullptr;
  int tag_ = -1;
  unsigned run_ = 0;
  bool done_ = false;
};

/// An action of a fixed duration, which may be 0.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(float duration) : duration_(duration) {}

  float getDuration() const { return duration_; }
  /// Shows the state at `progress`, from 0 to 1. The last call of a run has exactly 1.
  virtual void update(float progress) = 0;

 protected:
  /// An override must call this one.
  void onStart() override { elapsed_ = 0; }

 private:
  float advance(float seconds) final;

  float duration_;
  float elapsed_ = 0;
};

}  // namespace engine
