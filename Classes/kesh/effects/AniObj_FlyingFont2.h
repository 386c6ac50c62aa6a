#pragma once

#include "kesh/effects/AniObj_RisingText.h"

namespace kesh {

/// The rising text of a battle: hits, heals and the names of skills.
class AniObj_FlyingFont2 : public AniObj_RisingText {
 public:
  static AniObj_FlyingFont2* create(int durationMs, int rise) {
    return engine::make<AniObj_FlyingFont2>(durationMs, rise);
  }
  AniObj_FlyingFont2(int durationMs, int rise) : AniObj_RisingText({}, kWidth, durationMs, rise) {
    setFontSize(kDefaultSize);
  }

  /// 100 is the font's own size.
  void setFontSize(int size) { label().setScale(static_cast<float>(size) / 100); }
  void setFontColor(engine::Color3 color) { label().setColor(color); }
  float getWidth() const { return kWidth; }

 private:
  static constexpr float kWidth = 300;
  static constexpr int kDefaultSize = 50;
};

}  // namespace kesh
