#pragma once

#include <string_view>

#include "Utils/ui/CUINode.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Label.h"

/// A week of sign-in rewards, of which today's can be collected. The game itself never opens it.
class DailyBonusUI : public CUINode, public engine::AnimationDelegate {
 public:
  static DailyBonusUI* create() { return engine::create<DailyBonusUI>(); }
  ~DailyBonusUI() override;
  bool init() override;

  void refresh();

  void completedAnimationSequenceNamed(std::string_view name) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void menuGetCallback(engine::ControlButton* sender);

  Animations animations_;
  engine::Node* mainNode_ = nullptr;
  engine::BitmapLabel* daysLabel_ = nullptr;
};
