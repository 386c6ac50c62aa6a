#pragma once

#include "kesh/effects/AniObj.h"
#include "kesh/effects/FrameStrip.h"

namespace kesh {

/// The way of an AniObj_Move, in its parent's space.
struct AniMove {
  engine::Point start;
  engine::Point end;
  int ms = 0;
  bool ease = false;  ///< Starts slowly.
};

/// Loops its frames while it flies along a line.
class AniObj_Move : public AniObj {
 public:
  static AniObj_Move* create(const FrameStrip& frames, const AniMove& way) {
    return engine::make<AniObj_Move>(frames, way);
  }
  AniObj_Move(const FrameStrip& frames, const AniMove& way);

  void start() override;
  void onIdle(float seconds) override;
  bool isFinish() const override { return !move_ || move_->isDone(); }

 private:
  AniMove way_;
  engine::RefPtr<engine::Action> animation_;
  engine::RefPtr<engine::Action> move_;
};

}  // namespace kesh
