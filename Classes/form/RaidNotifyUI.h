#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"

/// Tells the player who has attacked since the last login, and what that did to the trophies.
class RaidNotifyUI : public CUINode {
 public:
  static RaidNotifyUI* create() { return engine::create<RaidNotifyUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  engine::BitmapLabel* cup_ = nullptr;
  engine::Layer* itemView_ = nullptr;
};
