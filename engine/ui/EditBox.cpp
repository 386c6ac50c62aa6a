/*
 * Shows a text, or its placeholder, in one label and has it edited in the platform's dialog. The
 * setters for text, placeholder, colour and font size end in refresh(), which decides anew what
 * the label shows. The length limit applies to what the dialog returns, not to setText().
 */
#include "engine/ui/EditBox.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr float kMargin = 8;
constexpr float kMaxFontSize = 26;
constexpr Color3 kPlaceholderColor{150, 150, 150};

}  // namespace

EditBox* EditBox::create(Size size, NineSliceSprite* background) {
  auto* box = make<EditBox>(size);
  box->setBackground(ControlState::Normal, background);
  return box;
}

// The font follows the height up to a cap: a box 40 high gets size 22, one 60 high gets 26.
EditBox::EditBox(Size size) : label_(TrueTypeLabel::create("", "", std::min(size.height * 0.55f, kMaxFontSize))) {
  setPreferredSize(size);
  setZoomOnTouchDown(false);
  addCallback(TouchUpInside, {this, [this](Ref*, ControlEvent) { openDialog(); }});
  label_->setAnchorPoint({0, 0.5f});
  label_->setPosition(kMargin, size.height / 2);
  addChild(label_);
}

void EditBox::setText(std::string_view text) {
  text_ = text;
  refresh();
}

void EditBox::setPlaceHolder(std::string_view text) {
  placeholder_ = text;
  refresh();
}

void EditBox::setFontColor(Color3 color) {
  fontColor_ = color;
  refresh();
}

void EditBox::setFontSize(float size) {
  label_->setFontSize(size);
  refresh();
}

void EditBox::openDialog() {
  // The reference keeps the box alive for as long as the dialog holds this function.
  const auto deliver = [box = RefPtr(this)](const std::string& text) {
    // The limit is read when the text arrives and counts characters, so no multibyte sequence is
    // cut apart.
    box->setText(box->maxLength_ < 0 ? text : utf8Prefix(text, static_cast<std::size_t>(box->maxLength_)));
  };
  openTextDialog({placeholder_, text_, worldBoundingBox(), maxLength_, returnKey_, deliver});
}

void EditBox::refresh() {
  label_->setString(text_.empty() ? placeholder_ : text_);
  label_->setColor(text_.empty() ? kPlaceholderColor : fontColor_);
  Rect shown = label_->getTextureRect();
  // Text that is too long is cropped on the right, not shrunk: a box 200 wide shows at most 184.
  shown.size.width = std::min(shown.size.width, getContentSize().width - 2 * kMargin);
  label_->setTextureRect(shown);
}

}  // namespace engine
