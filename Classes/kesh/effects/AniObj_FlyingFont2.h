#pragma once

#include "kesh/effects/AniObj_RisingText.h"

namespace kesh {

/// The rising text of a battle: hits, heals and the names of skills.
class AniObj_FlyingFont2 : public AniObj_RisingText {
 public:
  bool init(int durationMs, int rise, engine::ActionManager* manager) {
    initLabel({}, kWidth, durationMs, rise, manager);
    setFontSize(kDefaultSize);
    return true;
  }

  /// 100 is the font's own size.
  void setFontSize(int size) { label_->setScale(static_cast<float>(size) / 100); }
  void setFontColor(engine::Color3 color) { label_->setColor(color); }
  float getWidth() const { return kWidth; }

 private:
  static constexpr float kWidth = 300;
  static constexpr int kDefaultSize = 50;
};

}  // namespace kesh
