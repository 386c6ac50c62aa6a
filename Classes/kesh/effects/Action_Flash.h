#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/actions/Action.h"

namespace kesh {

/// Takes a level from one value to another and back over its duration.
class Action_Flash : public engine::IntervalAction {
 public:
  Action_Flash(float duration, int from, int to) : IntervalAction(duration), from_(from), to_(to) {}

 protected:
  /// Callers peak at 256, which must not wrap round to black.
  uint8_t levelAt(float progress) const {
    const float rise = static_cast<float>(to_ - from_) * std::min(progress, 1 - progress);
    return static_cast<uint8_t>(std::clamp(static_cast<float>(from_) + 2 * rise, 0.0f, 255.0f));
  }

  int from_;
  int to_;
};

}  // namespace kesh
