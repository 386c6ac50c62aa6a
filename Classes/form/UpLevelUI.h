/*
 * Adds the upgrade part to the info form: raw pointers to the layout's nodes, private steps that
 * refresh them for a building, and the two overrides that resolve the layout's names. The pointers
 * start null and keep no node alive themselves.
 */
#pragma once

#include "form/InfoUI.h"

/// What the selected building's next level brings and costs, and the button that starts the upgrade.
class UpLevelUI : public InfoUI {
 public:
  static UpLevelUI* create() { return engine::create<UpLevelUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  // Public, unlike the other nodes, so code outside the form can reach it.
  engine::ControlButton* btnUpgrade = nullptr;

 private:
  void refreshInfo(const kesh::Building& building);
  void showGains(const kesh::Building& building, const kesh::BuildingInfo& next);
  void showCost(const kesh::BuildingInfo& next);
  void refreshTownHall(int level);
  void refreshBarrack(int level);

  engine::BitmapLabel* upgradeTime_ = nullptr;
  engine::BitmapLabel* unlockTip_ = nullptr;
  engine::BitmapLabel* note_ = nullptr;
  engine::Node* unUpgradeTip_ = nullptr;
  engine::BitmapLabel* upgradeDesc_ = nullptr;
  engine::Layer* itemView_ = nullptr;
};
