#pragma once

#include <string>

#include "kesh/effects/AniObj.h"

namespace kesh {

/// A still picture that waits unseen, shows, and fades.
class AniObj_WaitFadeOut : public AniObj {
 public:
  static AniObj_WaitFadeOut* create(const std::string& frameName, int waitMs, int showMs, int fadeMs) {
    return engine::make<AniObj_WaitFadeOut>(frameName, waitMs, showMs, fadeMs);
  }
  AniObj_WaitFadeOut(const std::string& frameName, int waitMs, int showMs, int fadeMs);

  void start() override;
  void onIdle(float seconds) override;
  bool isFinish() const override;
  void setAnchorPoint(engine::Point) override {}

 private:
  static constexpr int kNotStarted = -1;

  // Readings of the clock.
  int showAt_;
  int fadeAt_;
  int endAt_;
  int clock_ = kNotStarted;  ///< Whole milliseconds since the start.
};

}  // namespace kesh
