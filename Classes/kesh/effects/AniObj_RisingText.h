#pragma once

#include <string_view>

#include "engine/actions/Action.h"
#include "engine/scene/Label.h"
#include "kesh/effects/AniObj.h"

namespace kesh {

/// A text that rises and fades. Its scale and anchor are its own affair.
class AniObj_RisingText : public AniObj {
 public:
  void start() override;
  void onIdle(float seconds) override;
  bool isFinish() const override;
  void setScale(float) override {}
  void setAnchorPoint(engine::Point) override {}

  void setString(std::string_view text) { label().setString(text); }

 protected:
  /// A width of 0 fits the text.
  AniObj_RisingText(std::string_view text, float width, int durationMs, int rise);

  engine::BitmapLabel& label() const { return static_cast<engine::BitmapLabel&>(display()); }

 private:
  float duration_;
  int rise_;
  engine::RefPtr<engine::Action> move_;
};

}  // namespace kesh
