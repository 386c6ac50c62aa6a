/*
 * Declares a modal form whose node pointers come from two sources: the layout binds five of them
 * by name, and `init` creates the two input fields afterwards.
 */
#pragma once

#include <string_view>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"

class CTextInputField;

/// Sends a problem report, with an address to answer to.
class SupportUI : public CUINode {
 public:
  static SupportUI* create() { return engine::create<SupportUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void menuSubmitCallback();
  void menuBackCallback();
  // Still named in the selector table, while `init` hides the button it belongs to.
  void menuForumCallback() {}

  engine::NineSliceSprite* emailInputBg_ = nullptr;
  engine::NineSliceSprite* descInputBg_ = nullptr;
  engine::BitmapLabel* uniqueId_ = nullptr;
  engine::ControlButton* btnForum_ = nullptr;
  engine::ControlButton* btnSubmit_ = nullptr;
  // Both fields are null until `init` has loaded the layout.
  CTextInputField* emailField_ = nullptr;
  CTextInputField* descField_ = nullptr;
};
