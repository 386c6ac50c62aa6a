/*
 * Runs a fall and then a landing on one sprite. start() launches the fall, and onIdle watches the
 * running action to switch to the landing and, after it, to hide the sprite and report the end.
 */
#include "kesh/effects/AniObj_Down.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"

namespace kesh {

AniObj_Down::AniObj_Down(const FrameStrip& fallFrames, const FrameStrip& landingFrames, Fall fall)
    : AniObj(engine::Sprite::create()),
      fall_(fall),
      landingAnimation_(landingFrames.animate(sprite(), kNoEffectFrame)),
      fallAnimation_(fallFrames.animate(sprite(), kNoEffectFrame)) {}

void AniObj_Down::start() {
  using namespace engine::actions;
  if (move_) return;
  // The position set beforehand is where it lands. A height of 100 at 45 degrees starts it 100 to
  // the left and 100 above.
  const engine::Point spot = sprite().getPosition();
  const double radians = static_cast<float>(fall_.angle) * std::numbers::pi_v<float> / 180;
  sprite().setPosition(spot.x - fall_.height * std::tan(radians), spot.y + static_cast<float>(fall_.height));
  sprite().setRotation(static_cast<float>(360 - fall_.angle));
  sprite().runAction(repeatForever(fallAnimation_));
  move_ = sprite().runAction(ease(moveTo(fall_.seconds, spot), engine::easing::sineIn));
  sprite().setVisible(true);
}

void AniObj_Down::onIdle(float seconds) {
  AniObj::onIdle(seconds);
  if (move_ && move_->isDone()) {
    move_.reset();
    // The fall frames repeat forever and would go on changing the sprite during the landing.
    sprite().stopAllActions();
    sprite().setRotation(0);
    sprite().runAction(landingAnimation_);
    landing_ = true;
  }
  if (landing_ && landingAnimation_->isDone()) {
    sprite().setVisible(false);
    landing_ = false;
    finished_ = true;
  }
}

}  // namespace kesh
