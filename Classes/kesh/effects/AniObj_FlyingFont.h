#pragma once

#include "kesh/effects/AniObj_RisingText.h"

namespace kesh {

/// The rising text of collected resources.
class AniObj_FlyingFont : public AniObj_RisingText {
 public:
  bool init(std::string_view text, int durationMs, int rise, engine::ActionManager* manager) {
    initLabel(text, 0, durationMs, rise, manager);
    label_->setScale(kScale);
    return true;
  }

  void setColor(engine::Color3 color) { label_->setColor(color); }
  float getWidth() const { return label_->getContentSize().width; }

 private:
  static constexpr float kScale = 0.8f;
};

}  // namespace kesh
