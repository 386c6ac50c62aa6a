#pragma once

#include <string>

#include "engine/input/SoftKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/ui/ControlButton.h"

namespace engine {

/// One line of text that a tap opens in the platform's text dialog.
class EditBox : public ControlButton, public TextNode {
 public:
  static EditBox* create(Size size, NineSliceSprite* background);
  explicit EditBox(Size size);

  void setText(std::string_view text);
  const std::string& getText() const { return text_; }
  void setString(std::string_view text) override { setText(text); }
  const std::string& getString() const override { return text_; }
  /// Shown in grey while the text is empty.
  void setPlaceHolder(std::string_view text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFontColor(Color3 color);
  void setFontSize(float size);
  /// What the player may type, in characters; -1 for no limit.
  void setMaxLength(int characters) { maxLength_ = characters; }
  void setReturnType(ReturnKey key) { returnKey_ = key; }

 private:
  void openDialog();
  void refresh();

  TrueTypeLabel* label_;
  std::string text_;
  std::string placeholder_;
  Color3 fontColor_;
  int maxLength_ = -1;
  ReturnKey returnKey_ = ReturnKey::Default;
};

}  // namespace engine
