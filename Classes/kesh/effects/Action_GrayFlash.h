/*
 * Writes one level to all three colour channels at each step, which replaces any tint that the
 * target had.
 */
#pragma once

#include "engine/scene/Node.h"
#include "kesh/effects/Action_Flash.h"

namespace kesh {

/// Pulses a node's colour through levels of grey.
class Action_GrayFlash : public Action_Flash {
 public:
  using Action_Flash::Action_Flash;
  static Action_GrayFlash* create(float duration, int from, int to) {
    return engine::make<Action_GrayFlash>(duration, from, to);
  }

  void update(float progress) override {
    const uint8_t level = levelAt(progress);
    getTarget()->setColor({level, level, level});
  }
  // The pulse is symmetric in time, so its reverse keeps both levels in place.
  Action_GrayFlash* reverse() const { return create(getDuration(), from_, to_); }
};

}  // namespace kesh
