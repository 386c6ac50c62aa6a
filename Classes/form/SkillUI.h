#pragma once

#include <array>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "form/DragFilter.h"
#include "kesh/shell/StateListener.h"

class SkillInfoUI;
class SkillUI;

/// One skill kind in the strip of the skill list.
class SkillItem : public CUINode {
 public:
  static SkillItem* create(SkillUI& list, int baseId) { return engine::create<SkillItem>(&list, baseId); }
  using CUINode::init;
  bool init(SkillUI* list, int baseId);

  /// Leaves a kind that is not open to players yet as it is.
  void refresh();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  bool isOpen() const;

  void menuSkillCallback(engine::ControlButton* sender, engine::ControlEvent event);
  void menuInfoCallback(engine::ControlButton* sender, engine::ControlEvent event);
  void menuTrainCallback(engine::ControlButton* sender, engine::ControlEvent event);

  engine::BitmapLabel* skillName_ = nullptr;
  engine::BitmapLabel* skillLevel_ = nullptr;
  engine::ControlButton* btnSkill_ = nullptr;
  engine::ControlButton* btnTrain_ = nullptr;

  SkillUI* list_ = nullptr;
  int baseId_ = 0;
};

/// The hero's skills, of which three are equipped. It opens over the hidden hero form.
class SkillUI : public CUINode, public kesh::StateListener {
 public:
  static SkillUI* create() { return engine::create<SkillUI>(); }
  bool init() override;

  void refresh();
  /// Equips a skill in the first empty slot, or else in the last, pushing the oldest out.
  void selectSkill(int baseId);

  /// Does nothing while a detail panel is open.
  void showSkillInfoUI(int baseId, bool openedForTraining);
  void hideSkillInfoUI();

  /// Whether an event of a button in the strip ends a tap on the strip's visible part, and no drag.
  bool isTap(const engine::ControlButton& sender, engine::ControlEvent event);

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  static constexpr int kSlots = 3;

  bool addStrip();
  void slideFromNextSlot(int slot);
  void bump(int slot);

  std::array<engine::ControlButton*, kSlots> slotButtons_{};
  engine::Layer* itemView_ = nullptr;

  /// Members that a layout may name, and that the list leaves as they are.
  struct {
    engine::BitmapLabel *trainGems, *leapGems;
    engine::ControlButton *btnTrain, *btnLeap, *btnBack, *btnClose;
  } idle_{};

  /// Where and how large the slot buttons rest, which they cannot tell themselves while they move.
  std::array<engine::Point, kSlots> slotPositions_;
  float slotScale_ = 1;

  engine::ScrollView* strip_ = nullptr;
  DragFilter drag_;
  std::vector<SkillItem*> rows_;
  SkillInfoUI* detail_ = nullptr;
};
