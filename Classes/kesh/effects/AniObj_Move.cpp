/*
 * Flies a frame-looping sprite along a line. start launches loop and flight together, and onIdle
 * hides the sprite when the flight ends, after which start may be called again.
 */
#include "kesh/effects/AniObj_Move.h"

#include "engine/actions/Actions.h"

namespace kesh {

AniObj_Move::AniObj_Move(const FrameStrip& frames, const AniMove& way)
    : AniObj(engine::Sprite::create()), way_(way), animation_(frames.animate(sprite(), kNoEffectFrame)) {}

void AniObj_Move::start() {
  using namespace engine::actions;
  if (move_) return;
  sprite().setPosition(way_.start);
  sprite().runAction(repeatForever(animation_));
  engine::IntervalAction* flight = moveTo(toSeconds(way_.ms), way_.end);
  move_ = sprite().runAction(way_.ease ? ease(flight, engine::easing::sineIn) : flight);
  sprite().setVisible(true);
}

void AniObj_Move::onIdle(float seconds) {
  AniObj::onIdle(seconds);
  if (move_ && move_->isDone()) {
    sprite().setVisible(false);
    // The frame loop never ends by itself, so it must be stopped here.
    sprite().stopAllActions();
    move_.reset();
  }
}

}  // namespace kesh
