/*
 * Declares a form whose widgets come from a layout: the two overrides match its names to the
 * private node pointers and menu callbacks. The pointers start as null, so nothing may use them
 * before the layout has been loaded and bound.
 */
#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"

/// The tutorial's naming form. The hero that is picked on it is only for show.
class CreateUI : public CUINode {
 public:
  static CreateUI* create() { return engine::create<CreateUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void menuBoyCallback();
  void menuGirlCallback();
  void menuOKCallback();

  engine::NineSliceSprite* inputBg_ = nullptr;
  engine::ControlButton* btnHeroBoy_ = nullptr;
  engine::ControlButton* btnHeroGirl_ = nullptr;
  engine::Sprite* hero_ = nullptr;
  engine::EditBox* nameBox_ = nullptr;
};
