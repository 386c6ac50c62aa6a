#pragma once

#include "kesh/effects/AniObj_Normal.h"

namespace kesh {

/// Plays numbered frames while it fades out and in again, a period each way.
class AniObj_Flash : public AniObj_Normal {
 public:
  /// Without a positive period it stays opaque.
  static AniObj_Flash* create(const FrameStrip& frames, float scale, float period) {
    return engine::make<AniObj_Flash>(frames, scale, period);
  }
  AniObj_Flash(const FrameStrip& frames, float scale, float period) : AniObj_Normal(frames, scale), period_(period) {}

  void onIdle(float seconds) override;

 private:
  float period_;
};

}  // namespace kesh
