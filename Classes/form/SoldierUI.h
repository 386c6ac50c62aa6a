#pragma once

#include <array>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "kesh/data/SoldierInfo.h"

/// The figures of the troop in `LogicInfo::infoSoldierId`, at the player's level. It opens over the hidden barracks
/// form.
class SoldierUI : public CUINode {
 public:
  static SoldierUI* create() { return engine::create<SoldierUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 protected:
  /// A column of the troop table that grows with the level, and has a row with a bar.
  struct Figure {
    int kesh::SoldierInfo::*column;
    const char* icon;
    const char* text;
    const char* textWithGain;
  };

  static constexpr std::array<Figure, 3> kFigures{{
      {&kesh::SoldierInfo::Damage, "info_icon_damage", "playerupinfo_damage", "playeruplevel_damage"},
      {&kesh::SoldierInfo::Hitpoints, "info_icon_hp", "playerupinfo_hitpoint", "playeruplevel_hitpoint"},
      {&kesh::SoldierInfo::TrainingCost, "info_icon_elixir", "playerupinfo_trainingcost", "playeruplevel_trainingcost"},
  }};

  /// The troop on show, at the player's level.
  static int troopId();

  void refreshInfo();

  std::array<engine::Node*, kFigures.size()> figureRows_{};

 private:
  void showFacts(const kesh::SoldierInfo& troop);

  engine::BitmapLabel* title_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  std::array<engine::Node*, 6> factRows_{};
  engine::BitmapLabel* desc_ = nullptr;
};
