#pragma once

#include "form/SoldierUI.h"

/// Compares a troop with its next level, and starts that research. It opens over the hidden laboratory form.
class PlayerUpLevelUI : public SoldierUI {
 public:
  static PlayerUpLevelUI* create() { return engine::create<PlayerUpLevelUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void showGains(const kesh::SoldierInfo& now, const kesh::SoldierInfo& next);
  void menuUpgradeCallback();

  engine::BitmapLabel* upgradeTime_ = nullptr;
  engine::ControlButton* btnUpgrade_ = nullptr;
};
