/*
 * Drives a picture's opacity from a millisecond clock rather than from engine actions. start sets
 * the clock to 0, and onIdle then advances it and acts on the moments passed since the previous
 * call.
 */
#include "kesh/effects/AniObj_WaitFadeOut.h"

#include <cstdint>

#include "helpers/ServerClock.h"
#include "kesh/shell/ImgMgr.h"

namespace kesh {

// Durations become moments on the clock: a wait of 500, a show of 1000 and a fade of 200 give 500,
// 1500 and 1700.
AniObj_WaitFadeOut::AniObj_WaitFadeOut(const std::string& frameName, int waitMs, int showMs, int fadeMs)
    : AniObj(engine::Sprite::createWithFrame(ImgMgr::getSingleton()->findFrame(frameName))),
      showAt_(waitMs),
      fadeAt_(showAt_ + showMs),
      endAt_(fadeAt_ + fadeMs) {}

void AniObj_WaitFadeOut::start() {
  if (clock_ == kNotStarted) clock_ = 0;
}

void AniObj_WaitFadeOut::onIdle(float seconds) {
  AniObj::onIdle(seconds);
  if (clock_ == kNotStarted) return;
  const int before = clock_;
  clock_ = static_cast<int>(static_cast<float>(before) + seconds * kMsPerSecond);
  const auto justPassed = [&](int moment) { return before < moment && clock_ >= moment; };

  // A wait of 0 is never passed: the clock starts on it.
  if (justPassed(showAt_) || (before == 0 && showAt_ == 0)) {
    sprite().setVisible(true);
    sprite().setOpacity(engine::kOpaque);
  } else if (justPassed(fadeAt_)) {
    sprite().setOpacity(engine::kOpaque);
  } else if (clock_ >= fadeAt_ && clock_ <= endAt_ && endAt_ > fadeAt_) {
    // At 1550 in a fade from 1500 to 1700 this is 0.25, leaving three quarters of the opacity.
    const float faded = static_cast<float>(clock_ - fadeAt_) / static_cast<float>(endAt_ - fadeAt_);
    sprite().setOpacity(static_cast<uint8_t>((1 - faded) * engine::kOpaque));
  }
}

bool AniObj_WaitFadeOut::isFinish() const { return clock_ == kNotStarted || clock_ > endAt_; }

}  // namespace kesh
