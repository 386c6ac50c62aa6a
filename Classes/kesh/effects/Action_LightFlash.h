/*
 * Writes the level to the target's opacity at each step and leaves its colour alone.
 */
#pragma once

#include "engine/scene/Node.h"
#include "kesh/effects/Action_Flash.h"

namespace kesh {

/// Pulses a node's opacity.
class Action_LightFlash : public Action_Flash {
 public:
  using Action_Flash::Action_Flash;
  static Action_LightFlash* create(float duration, int from, int to) {
    return engine::make<Action_LightFlash>(duration, from, to);
  }

  void update(float progress) override { getTarget()->setOpacity(levelAt(progress)); }
  // From 100 to 200, progress 0.25 and 0.75 both give 150, so the reverse is an equal action.
  Action_LightFlash* reverse() const { return create(getDuration(), from_, to_); }
};

}  // namespace kesh
