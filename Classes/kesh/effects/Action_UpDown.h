#pragma once

#include "engine/actions/Action.h"

namespace kesh {

/// Stands for a shake of the view. It lasts its time and moves nothing.
class Action_UpDown : public engine::IntervalAction {
 public:
  static Action_UpDown* create(float duration, int value) { return engine::make<Action_UpDown>(duration, value); }
  Action_UpDown(float duration, int value) : IntervalAction(duration), value_(value) {}

  void update(float) override {}
  Action_UpDown* reverse() const { return create(getDuration(), value_); }

 private:
  int value_;
};

}  // namespace kesh
