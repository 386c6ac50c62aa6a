/*
 * Declares an effect that start sets playing, onIdle hides when a single pass is over, and
 * isFinish reports on by a rule that depends on looping.
 */
#pragma once

#include "engine/actions/Action.h"
#include "kesh/effects/AniObj.h"
#include "kesh/effects/FrameStrip.h"

namespace kesh {

/// Plays numbered frames in place, once or in a loop.
class AniObj_Normal : public AniObj {
 public:
  static AniObj_Normal* create(const FrameStrip& frames, float scale) {
    return engine::make<AniObj_Normal>(frames, scale);
  }
  AniObj_Normal(const FrameStrip& frames, float scale);

  void start() override;
  void onIdle(float seconds) override;
  bool isFinish() const override;

  void setScaleX(float scale) { display().setScaleX(scale); }
  void setScaleY(float scale) { display().setScaleY(scale); }

 private:
  engine::RefPtr<engine::Action> animation_;
  // Null before start and again after onIdle has seen the end.
  engine::RefPtr<engine::Action> run_;
};

}  // namespace kesh
