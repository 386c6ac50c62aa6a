#pragma once

#include "kesh/effects/AniObj.h"
#include "kesh/effects/FrameStrip.h"

namespace kesh {

/// Falls slantwise onto its position, and plays a landing there.
class AniObj_Down : public AniObj {
 public:
  struct Fall {
    int height = 0;
    float seconds = 0;
    int angle = 0;  ///< Degrees from the vertical; a positive one comes from the left.
  };

  static AniObj_Down* create(const FrameStrip& fallFrames, const FrameStrip& landingFrames, Fall fall) {
    return engine::make<AniObj_Down>(fallFrames, landingFrames, fall);
  }
  AniObj_Down(const FrameStrip& fallFrames, const FrameStrip& landingFrames, Fall fall);

  void start() override;
  void onIdle(float seconds) override;
  bool isFinish() const override { return finished_; }

 private:
  Fall fall_;
  engine::RefPtr<engine::Action> landingAnimation_;
  engine::RefPtr<engine::Action> fallAnimation_;  ///< Built last, so that its first frame is the one on show.
  engine::RefPtr<engine::Action> move_;
  bool landing_ = false;
  bool finished_ = false;
};

}  // namespace kesh
