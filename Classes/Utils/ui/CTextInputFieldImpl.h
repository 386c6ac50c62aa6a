#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

class CTextInputField;
class CTextInputFieldDelegate;

/// The half of a CTextInputField that differs between platforms: how the text is shown, and how it is entered.
class CTextInputFieldImpl {
 public:
  explicit CTextInputFieldImpl(CTextInputField& field) : field_(field) {}
  virtual ~CTextInputFieldImpl() = default;

  void setDelegate(CTextInputFieldDelegate* delegate) { delegate_ = delegate; }
  CTextInputFieldDelegate* getDelegate() const { return delegate_; }
  CTextInputField* getTextInputField() const { return &field_; }

  virtual bool initWithSize(engine::Size size) = 0;
  virtual void setFont(const std::string& name, int size) = 0;
  virtual void setFontColor(engine::Color3 color) = 0;
  virtual void setPlaceholderFont(const std::string& name, int size) = 0;
  virtual void setPlaceholderFontColor(engine::Color3 color) = 0;
  virtual void setInputMode(int mode) = 0;
  virtual void setInputFlag(int flag) = 0;
  virtual void setMaxLength(int characters) = 0;
  virtual int getMaxLength() const = 0;
  virtual void setReturnType(int kind) = 0;
  virtual bool isEditing() const = 0;
  virtual void setText(std::string_view text) = 0;
  virtual const std::string& getText() const = 0;
  virtual void setPlaceHolder(std::string_view text) = 0;
  virtual void openKeyboard() = 0;

  // What happens to the field, for a platform that lays a control of its own over it.
  virtual void closeKeyboard() {}
  virtual void doAnimationWhenKeyboardMove(float /*duration*/, float /*distance*/) {}
  virtual void setPosition(engine::Point) {}
  virtual void setVisible(bool) {}
  virtual void setContentSize(engine::Size) {}
  virtual void setAnchorPoint(engine::Point) {}
  virtual void visit() {}
  virtual void onEnter() {}
  virtual void onExit() {}

 private:
  CTextInputField& field_;
  CTextInputFieldDelegate* delegate_ = nullptr;
};

/// This platform's half for a field.
std::unique_ptr<CTextInputFieldImpl> createSystemTextInputField(CTextInputField& field);
