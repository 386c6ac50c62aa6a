/*
 * Plays a frame animation on its own sprite; while run_ is set a second start is ignored, and
 * onIdle clears it once a single pass is over.
 */
#include "kesh/effects/AniObj_Normal.h"

#include "engine/actions/Actions.h"

namespace kesh {

AniObj_Normal::AniObj_Normal(const FrameStrip& frames, float scale)
    : AniObj(engine::Sprite::create()), animation_(frames.animate(sprite(), kNoEffectFrame)) {
  sprite().setScale(scale);
}

void AniObj_Normal::start() {
  if (run_) return;
  sprite().setVisible(true);
  run_ = sprite().runAction(loop ? engine::actions::repeatForever(animation_) : animation_.get());
}

void AniObj_Normal::onIdle(float seconds) {
  AniObj::onIdle(seconds);
  if (run_ && run_->isDone()) {
    sprite().setVisible(false);
    run_.reset();
  }
}

// A looped run never reports done, so isLoopEnd decides instead.
bool AniObj_Normal::isFinish() const { return loop ? isLoopEnd() : !run_ || run_->isDone(); }

}  // namespace kesh
