#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/SoftKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/ui/ControlButton.h"

class CTextInputField;
class CTextInputFieldImpl;

/// Every result of the dialog gives changed, ended and return, in this order, even when the text is as it was.
class CTextInputFieldDelegate {
 public:
  virtual ~CTextInputFieldDelegate() = default;

  virtual void textInputFieldEditingDidBegin(CTextInputField*) {}
  virtual void textInputFieldEditingDidEnd(CTextInputField*) {}
  virtual void textInputFieldTextChanged(CTextInputField*, const std::string&) {}
  virtual void textInputFieldReturn(CTextInputField* field) = 0;
};

/// One line of text that a tap opens in the platform layer's text-entry dialog. It keeps the settings, and leaves the
/// showing and the dialog to its platform half.
class CTextInputField : public engine::ControlButton, public engine::KeyboardListener, public engine::TextNode {
 public:
  static CTextInputField* create(engine::Size size, engine::NineSliceSprite* normal,
                                 engine::NineSliceSprite* pressed = nullptr,
                                 engine::NineSliceSprite* disabled = nullptr);

  CTextInputField();
  ~CTextInputField() override;

  bool initWithSizeAndBackgroundSprite(engine::Size size, engine::NineSliceSprite* background);

  /// Not owned.
  void setDelegate(CTextInputFieldDelegate* delegate);
  CTextInputFieldDelegate* getDelegate() const;

  void setText(std::string_view text);
  const std::string& getText() const;
  void setString(std::string_view text) override { setText(text); }
  const std::string& getString() const override { return getText(); }
  void setPlaceHolder(std::string_view text);
  const std::string& getPlaceHolder() const { return placeholder_; }

  // A font takes effect once its size is known; the placeholder's needs its name, too.
  void setFont(const std::string& name, int size);
  void setFontName(const std::string& name);
  void setFontSize(int size);
  void setFontColor(engine::Color3 color);
  void setPlaceholderFont(const std::string& name, int size);
  void setPlaceholderFontName(const std::string& name);
  void setPlaceholderFontSize(int size);
  void setPlaceholderFontColor(engine::Color3 color);

  // These go to the dialog as they are. The flag kInputFlagPassword also masks the text in the field.
  void setInputMode(int mode);
  void setInputFlag(int flag);
  void setReturnType(int kind);
  void setMaxLength(int characters);
  /// 0 until one is set, although there is no limit then.
  int getMaxLength() const { return maxLength_; }

  /// The id of a script handler, 0 for none. It is only kept: the engine embeds no scripting language.
  void registerScriptTextInputFieldHandler(int handler) { scriptHandler_ = handler; }
  void unregisterScriptTextInputFieldHandler() { scriptHandler_ = 0; }
  int getScriptTextInputFieldHandler() const { return scriptHandler_; }

  void touchDownAction(engine::Ref* sender, engine::ControlEvent event);

  using ControlButton::setPosition;
  void setPosition(engine::Point position) override;
  void setAnchorPoint(engine::Point anchor) override;
  void setContentSize(engine::Size size) override;
  void setVisible(bool visible) override;
  void onEnter() override;
  void onExit() override;
  void visit(engine::Batcher& batcher) override;

  void keyboardWillShow(const engine::KeyboardMove& move) override;
  void keyboardWillHide(const engine::KeyboardMove& move) override;

 private:
  static constexpr int kUnset = -1;

  std::unique_ptr<CTextInputFieldImpl> impl_;
  std::string placeholder_;
  std::string fontName_;
  std::string placeholderFontName_;
  int fontSize_ = kUnset;
  int placeholderFontSize_ = kUnset;
  int maxLength_ = 0;
  float adjustHeight_ = 0;
  int scriptHandler_ = 0;
};
