/*
 * Sets the opacity from the elapsed time at each step, after the frames have advanced.
 */
#include "kesh/effects/AniObj_Flash.h"

#include <cmath>
#include <cstdint>

namespace kesh {

void AniObj_Flash::onIdle(float seconds) {
  AniObj_Normal::onIdle(seconds);
  if (period_ <= 0) return;
  // With a period of 2, times 0, 1, 2 and 3 give 2, 1, 0 and 1: opaque, half, clear, half.
  const float fromDarkest = std::abs(std::fmod(elapsed_, 2 * period_) - period_);
  sprite().setOpacity(static_cast<uint8_t>(fromDarkest / period_ * engine::kOpaque));
}

}  // namespace kesh
