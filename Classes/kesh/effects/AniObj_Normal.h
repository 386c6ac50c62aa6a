#pragma once

#include <string_view>

#include "engine/actions/Actions.h"
#include "kesh/effects/AniObj.h"
#include "kesh/effects/FrameStrip.h"

namespace kesh {

/// Plays numbered frames in place, once or in a loop.
class AniObj_Normal : public AniObj {
 public:
  bool init(const FrameStrip& frames, float scale, bool looped, engine::ActionManager* manager);

  void start() override;
  void onIdle(float seconds) override;
  bool isFinish() const override;

  void setScaleX(float scale) { display().setScaleX(scale); }
  void setScaleY(float scale) { display().setScaleY(scale); }

 private:
  engine::RefPtr<engine::Animate> animation_;
  engine::RefPtr<engine::Action> run_;
};

}  // namespace kesh
