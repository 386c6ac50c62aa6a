/*
 * Joins a button, which supplies the background and the touch handling, with a platform half that
 * holds the text and opens the keyboard. Setters forward to that half, and some also keep a copy
 * here for getters or for later calls that change just one part of a font. Scene events such as
 * entering, moving and hiding go to the button first and then to the platform half, so that both
 * stay in step.
 */
#include "Utils/ui/CTextInputField.h"

#include "Utils/ui/CTextInputFieldImpl.h"
#include "engine/core/Log.h"

CTextInputField* CTextInputField::create(engine::Size size, engine::NineSliceSprite* normal,
                                         engine::NineSliceSprite* pressed, engine::NineSliceSprite* disabled) {
  auto* field = engine::make<CTextInputField>();
  if (!field->initWithSizeAndBackgroundSprite(size, normal)) return nullptr;
  if (pressed) field->setBackground(engine::ControlState::Highlighted, pressed);
  if (disabled) field->setBackground(engine::ControlState::Disabled, disabled);
  return field;
}

// Created here rather than in init, because the setters and overrides use impl_ without a null
// test.
CTextInputField::CTextInputField() : impl_(createSystemTextInputField(*this)) {}

// Defined here because the header merely declares CTextInputFieldImpl, and unique_ptr needs the
// complete type to delete it.
CTextInputField::~CTextInputField() = default;

bool CTextInputField::initWithSizeAndBackgroundSprite(engine::Size size, engine::NineSliceSprite* background) {
  // Comes first, so a failure leaves the button without background or callback, and create returns
  // null.
  if (!impl_->initWithSize(size)) return false;
  setBackground(engine::ControlState::Normal, background);
  setZoomOnTouchDown(false);
  setPreferredSize(size);
  setPosition(0, 0);
  addCallback(engine::TouchUpInside, {this, &CTextInputField::touchDownAction});
  return true;
}

// Despite its name this runs when a touch is released inside the field, as registered in init.
void CTextInputField::touchDownAction(engine::Ref*, engine::ControlEvent) { impl_->openKeyboard(); }

void CTextInputField::setDelegate(CTextInputFieldDelegate* delegate) { impl_->setDelegate(delegate); }

CTextInputFieldDelegate* CTextInputField::getDelegate() const { return impl_->getDelegate(); }

void CTextInputField::setText(std::string_view text) { impl_->setText(text); }

const std::string& CTextInputField::getText() const { return impl_->getText(); }

void CTextInputField::setPlaceHolder(std::string_view text) {
  placeholder_ = text;
  impl_->setPlaceHolder(placeholder_);
}

void CTextInputField::setFont(const std::string& name, int size) {
  fontName_ = name;
  fontSize_ = size;
  // Until a size is known the name is just remembered; setFontSize later sends both together.
  if (size != kUnset) impl_->setFont(name, size);
}

void CTextInputField::setFontName(const std::string& name) { setFont(name, fontSize_); }

void CTextInputField::setFontSize(int size) { setFont(fontName_, size); }

void CTextInputField::setFontColor(engine::Color3 color) { impl_->setFontColor(color); }

void CTextInputField::setPlaceholderFont(const std::string& name, int size) {
  placeholderFontName_ = name;
  placeholderFontSize_ = size;
  if (size != kUnset) impl_->setPlaceholderFont(name, size);
}

// With no size set yet, this stores the name, and setPlaceholderFontSize applies it later.
void CTextInputField::setPlaceholderFontName(const std::string& name) {
  setPlaceholderFont(name, placeholderFontSize_);
}

void CTextInputField::setPlaceholderFontSize(int size) {
  placeholderFontSize_ = size;
  // The reverse case: a size without a name is kept until a name arrives.
  if (!placeholderFontName_.empty()) impl_->setPlaceholderFont(placeholderFontName_, size);
}

void CTextInputField::setPlaceholderFontColor(engine::Color3 color) { impl_->setPlaceholderFontColor(color); }

void CTextInputField::setInputMode(int mode) { impl_->setInputMode(mode); }

void CTextInputField::setInputFlag(int flag) { impl_->setInputFlag(flag); }

void CTextInputField::setReturnType(int kind) { impl_->setReturnType(kind); }

void CTextInputField::setMaxLength(int characters) {
  maxLength_ = characters;
  impl_->setMaxLength(characters);
}

// The platform half learns of a new position from this call, so an override that skipped it would
// leave the two halves apart. The same holds for the anchor, size and visibility below.
void CTextInputField::setPosition(engine::Point position) {
  ControlButton::setPosition(position);
  impl_->setPosition(position);
}

void CTextInputField::setAnchorPoint(engine::Point anchor) {
  ControlButton::setAnchorPoint(anchor);
  impl_->setAnchorPoint(anchor);
}

void CTextInputField::setContentSize(engine::Size size) {
  ControlButton::setContentSize(size);
  impl_->setContentSize(size);
}

void CTextInputField::setVisible(bool visible) {
  ControlButton::setVisible(visible);
  impl_->setVisible(visible);
}

void CTextInputField::onEnter() {
  ControlButton::onEnter();
  impl_->onEnter();
}

void CTextInputField::onExit() {
  ControlButton::onExit();
  impl_->onExit();
}

// The button is visited first, so its background has had its turn before the platform half.
void CTextInputField::visit(engine::Batcher& batcher) {
  ControlButton::visit(batcher);
  impl_->visit();
}

// Compares the field's world rectangle, extended downwards by the clearance, with the keyboard's
// final one, and moves the view if they overlap.
void CTextInputField::keyboardWillShow(const engine::KeyboardMove& move) {
  constexpr float kClearance = 4;
  engine::Rect field = worldBoundingBox();
  field.origin.y -= kClearance;
  if (!field.intersects(move.end)) {
    engine::log("needn't to adjust view layout.");
    return;
  }
  // With the keyboard's top at 300 and the field's bottom at 100, the clearance lowers the latter
  // to 96 and the shift is 204. It is stored because keyboardWillHide passes the same amount
  // negated.
  adjustHeight_ = move.end.maxY() - field.minY();
  impl_->doAnimationWhenKeyboardMove(move.duration, adjustHeight_);
}

void CTextInputField::keyboardWillHide(const engine::KeyboardMove& move) {
  impl_->doAnimationWhenKeyboardMove(move.duration, -adjustHeight_);
}
