#pragma once

#include "Utils/ui/CUINode.h"

namespace engine {
class BitmapLabel;
}

/// The banner of a gem sale, which counts down to its start and leads to the treasure page.
class SaleLogoUI : public CUINode {
 public:
  static SaleLogoUI* create() { return engine::create<SaleLogoUI>(); }
  bool init() override;
  void onExit() override;

  /// One second of the countdown.
  void click(float);

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void refreshInfo();

  void menuCloseCallback();
  void menuBuyCallback();

  engine::BitmapLabel* timeLabel_ = nullptr;
  int secondsLeft_ = 220310;
};
