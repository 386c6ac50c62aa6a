#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Label.h"

/// Counts a money label to a new balance in about ten ticks, and bumps its icon meanwhile.
class MoneyCounter {
 public:
  static constexpr float kTickSeconds = 0.08f;

  void start(engine::BitmapLabel* label, engine::Node* icon, int balance);
  void tick(int balance);

 private:
  /// Returns the action whose end is that of the bump.
  static engine::Action* setChgAni(engine::Node& icon);

  engine::BitmapLabel* label_ = nullptr;
  engine::Node* icon_ = nullptr;
  engine::RefPtr<engine::Action> bump_;
  int shown_ = 0;
  int64_t step_ = 0;
};
