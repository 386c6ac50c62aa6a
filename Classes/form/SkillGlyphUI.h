#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "form/DragFilter.h"
#include "kesh/shell/StateListener.h"

/// Lets the player look at the glyphs and make one the hero's fourth skill. It opens over the hero form.
class SkillGlyphUI : public CUINode, public kesh::StateListener {
 public:
  static SkillGlyphUI* create() { return engine::create<SkillGlyphUI>(); }
  bool init() override;

  /// Shows the glyph that the hero has.
  void refresh();
  /// Gives the hero the previewed glyph, if there is one, and closes the picker and any box that asked about it.
  void changeSkill();

  bool onNotify(int, const void*) override { return true; }
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void fillStrip();
  void show(int glyphId);

  void menuItemCallback(engine::Ref* sender, engine::ControlEvent event);
  void menuChangeCallback();

  engine::BitmapLabel* glyphName_ = nullptr;
  engine::BitmapLabel* info_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::ControlButton* btnChange_ = nullptr;
  engine::ScrollView* itemView_ = nullptr;

  DragFilter drag_;
  int previewedId_ = 0;
};
