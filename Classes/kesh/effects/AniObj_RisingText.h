#pragma once

#include <string_view>

#include "engine/actions/Actions.h"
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

  void setString(std::string_view text);

 protected:
  /// A width of 0 fits the text.
  void initLabel(std::string_view text, float width, int durationMs, int rise, engine::ActionManager* manager);

  engine::BitmapLabel* label_ = nullptr;

 private:
  float duration_ = 0;
  int rise_ = 0;
  engine::RefPtr<engine::Action> move_;
};

}  // namespace kesh
