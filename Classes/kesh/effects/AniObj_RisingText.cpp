/*
 * Shifts a centred label by rise_ while fading it out, then hides it from onIdle so that start can
 * run again.
 */
#include "kesh/effects/AniObj_RisingText.h"

#include "engine/actions/Actions.h"
#include "kesh/effects/FrameStrip.h"

namespace kesh {

AniObj_RisingText::AniObj_RisingText(std::string_view text, float width, int durationMs, int rise)
    : AniObj(engine::BitmapLabel::create(text, "Font/tbFont_b.fnt", width, engine::TextAlign::Center)),
      duration_(toSeconds(durationMs)),
      rise_(rise) {}

void AniObj_RisingText::start() {
  if (move_) return;
  // Fade and move last equally long, so watching the move alone tells when both are over.
  label().runAction(engine::actions::fadeOut(duration_));
  move_ = label().runAction(engine::actions::moveBy(duration_, {0, rise_}));
  label().setVisible(true);
}

void AniObj_RisingText::onIdle(float seconds) {
  AniObj::onIdle(seconds);
  if (move_ && move_->isDone()) {
    label().setVisible(false);
    move_.reset();
  }
}

bool AniObj_RisingText::isFinish() const { return !move_ || move_->isDone(); }

}  // namespace kesh
