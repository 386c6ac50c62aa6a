#pragma once

#include <array>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "kesh/data/Ids.h"
#include "kesh/shell/StateListener.h"

/// The laboratory: a grid of the troop kinds to choose a research from, and the research that runs.
class LabUI : public CUINode, public kesh::StateListener {
 public:
  static LabUI* create() { return engine::create<LabUI>(); }
  bool init() override;

  void refreshInfo();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  bool addCells();
  void showResearch(int targetId);
  /// The time left and the price of skipping it, on every frame.
  void refreshTime(float elapsedSeconds);

  void menuFinishCallback();
  void menuInfoCallback(engine::ControlButton* sender);

  engine::BitmapLabel* title_ = nullptr;
  engine::BitmapLabel* upgradeTime_ = nullptr;
  engine::BitmapLabel* upgradeName_ = nullptr;
  engine::Sprite* upgradeIcon_ = nullptr;
  engine::Node* upgradingNode_ = nullptr;
  engine::Node* upgradeTip_ = nullptr;
  engine::ControlButton* btnFinish_ = nullptr;
  engine::Layer* itemView_ = nullptr;

  /// Each has its troop kind as its tag.
  std::array<engine::ControlButton*, kesh::kTroopKindCount> cells_{};
};
