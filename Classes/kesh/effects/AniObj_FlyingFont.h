/*
 * Shows a given text at a reduced scale and leaves its movement to the base class.
 */
#pragma once

#include "kesh/effects/AniObj_RisingText.h"

namespace kesh {

/// The rising text of collected resources.
class AniObj_FlyingFont : public AniObj_RisingText {
 public:
  static AniObj_FlyingFont* create(std::string_view text, int durationMs, int rise) {
    return engine::make<AniObj_FlyingFont>(text, durationMs, rise);
  }
  // The 0 goes where AniObj_FlyingFont2 passes its fixed width of 300.
  AniObj_FlyingFont(std::string_view text, int durationMs, int rise) : AniObj_RisingText(text, 0, durationMs, rise) {
    label().setScale(kScale);
  }

  void setColor(engine::Color3 color) { label().setColor(color); }
  float getWidth() const { return label().getContentSize().width; }

 private:
  static constexpr float kScale = 0.8f;
};

}  // namespace kesh
