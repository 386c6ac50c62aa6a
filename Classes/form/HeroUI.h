/*
 * Declares the form of the own hero, which is both a layout owner and a listener to state changes.
 * The node pointers are filled by onAssignCCBMemberVariable while init loads the layout, and the
 * show methods use them without checking, so refresh must not run before that.
 */
#pragma once

#include <array>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "kesh/shell/StateListener.h"

/// The own hero: its figures, its three equipped skills and its glyph.
class HeroUI : public CUINode, public kesh::StateListener {
 public:
  static HeroUI* create() { return engine::create<HeroUI>(); }
  bool init() override;
  void onEnter() override;

  /// Whatever lacks a row or a picture keeps what it showed.
  void refresh();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void explainNextLevel();
  void showFigures();
  void showSkills();
  void showGlyph();

  void menuSkillCallback(engine::ControlButton* sender);
  void menuChangeCallback();

  engine::Sprite* heroIcon_ = nullptr;
  engine::BitmapLabel* level_ = nullptr;
  engine::Node* experienceRow_ = nullptr;
  engine::Node* hitPointRow_ = nullptr;
  engine::Node* damageRow_ = nullptr;
  // Slot n of the hero's equipped skills is shown in element n.
  std::array<engine::Sprite*, 3> skillIcons_{};
  engine::Sprite* glyphIcon_ = nullptr;
  engine::BitmapLabel* skillName_ = nullptr;
  engine::BitmapLabel* skillDesc_ = nullptr;
  engine::BitmapLabel* glyphName_ = nullptr;
  engine::BitmapLabel* glyphDesc_ = nullptr;
  engine::ControlButton* btnChange_ = nullptr;
  engine::ControlButton* btnRefresh_ = nullptr;
  engine::Node* unUpgradeTip_ = nullptr;
  engine::Node* upgradeTip_ = nullptr;

  // Index into skillIcons_, whose skill the name and description belong to.
  int selectedSlot_ = 0;
  // Set by explainNextLevel when the hero's next level has no row.
  bool atTopLevel_ = false;
};
