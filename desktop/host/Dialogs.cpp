/*
 * Builds the modal boxes that stand over the game and hands each one's answer to a callback. An
 * open function makes the dialog, stores what the delivery needs and then calls show, which must
 * come before any further text, as that goes into the box that show makes. Both buttons end in
 * close, which posts the delivery and takes the box away. In the text dialog an edit changes the
 * stored text first, and the field is then redrawn from it.
 */
#include "desktop/host/Dialogs.h"

#include <limits>

#include "engine/Engine.h"

namespace desktop {
namespace {

using engine::Color3;
using engine::Size;

/// Ahead of everything in the game; the buttons come one before.
constexpr int kTouchPriority = std::numeric_limits<int>::min() + 1;

constexpr Size kBoxSize{600, 290};
constexpr Size kButtonSize{150, 50};
constexpr float kMargin = 28;
// 600 less a margin of 28 on either side, so 544.
constexpr float kTextWidth = kBoxSize.width - 2 * kMargin;
constexpr float kFieldTop = 80;
constexpr float kFieldHeight = 110;

constexpr Color3 kPaper{246, 244, 238};
constexpr Color3 kInk{40, 42, 48};
constexpr Color3 kFaintInk{128, 130, 136};
constexpr Color3 kAccent{44, 112, 196};

engine::Node* addPlate(engine::Node& parent, const engine::Rect& rect, Color3 color) {
  auto* plate = engine::LayerColor::create(color, engine::kOpaque);
  plate->setPosition(rect.origin);
  plate->setContentSize(rect.size);
  parent.addChild(plate);
  return plate;
}

}  // namespace

void Dialog::show(const std::string& title, const std::string& confirmCaption) {
  Layer::init();
  setColor(engine::kBlack);
  setOpacity(150);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);

  // Half the box taken from the layer's centre gives the box's lower left corner: (180, 175) on a
  // layer of 960x640.
  box_ = addPlate(*this, {getContentSize().center() - kBoxSize.center(), kBoxSize}, kPaper);
  addText(title, 26, kMargin, kInk);
  addButton("Confirm", confirmCaption, kMargin, true);
  // The right edge lies 28 + 150 + 16 = 194 from the box's, which leaves a gap of 16 beside the
  // other button.
  addButton("Cancel", "Cancel", kMargin + kButtonSize.width + 16, false);
  engine::director().overlay().addChild(this);
}

// The label hangs from its top left corner, so more lines grow downward and the top stays put.
// Positions count upward from the box's bottom, hence the subtraction: 80 from the top is a y of
// 210.
engine::TrueTypeLabel* Dialog::addText(const std::string& text, float fontSize, float fromTop, Color3 color) {
  auto* label = engine::TrueTypeLabel::create(text, "", fontSize);
  label->setDimensions({kTextWidth, 0});
  label->setAnchorPoint({0, 1});
  label->setPosition(kMargin, kBoxSize.height - fromTop);
  label->setColor(color);
  box_->addChild(label);
  return label;
}

void Dialog::addButton(const std::string& name, const std::string& caption, float fromRight, bool confirms) {
  auto* button = engine::ControlButton::create();
  button->setName(name);
  button->setPreferredSize(kButtonSize);
  button->setAnchorPoint({1, 0});
  button->setPosition(kBoxSize.width - fromRight, kMargin);
  // This reaches the smallest int exactly; the dialog's own priority is one above it so that the
  // subtraction cannot overflow.
  button->setTouchPriority(kTouchPriority - 1);
  button->addCallback(engine::TouchUpInside, {this, [this, confirms](Ref*, engine::ControlEvent) { close(confirms); }});
  addPlate(*button, {{}, kButtonSize}, confirms ? kAccent : kFaintInk);

  auto* label = engine::TrueTypeLabel::create(caption, "", 20);
  label->setPosition(kButtonSize.center());
  button->addChild(label);
  box_->addChild(button);
}

void Dialog::registerWithTouchDispatcher() { engine::touchDispatcher().addTargeted(this, getTouchPriority(), true); }

// A dialog without a parent is closed already, so a second press gives no second result. The
// posted task takes its reference before the removal, which keeps the dialog alive until deliver
// has run.
void Dialog::close(bool confirmed) {
  if (!getParent()) return;
  engine::postToMainThread([dialog = engine::RefPtr(this), confirmed] { dialog->deliver(confirmed); });
  removeFromParent();
}

void TextDialog::open(const std::string& placeholder, const std::string& text, int maxLength,
                      std::function<void(const std::string&)> onResult) {
  constexpr std::size_t kLongestText = 4096;
  auto* dialog = engine::make<TextDialog>();
  dialog->onResult_ = std::move(onResult);
  dialog->original_ = text;
  dialog->placeholder_ = placeholder;
  // Only a positive limit is cast; a negative one would wrap to a huge size.
  dialog->maxLength_ = maxLength > 0 ? static_cast<std::size_t>(maxLength) : kLongestText;
  // As a phone's text box does, the limit holds for the text that the box starts with, too.
  dialog->text_ = engine::utf8Prefix(text, dialog->maxLength_);
  dialog->show("Type, then press Enter", "OK");
  // The plate spans y 100 to 210 and is added before the label, so that the text is drawn over it.
  addPlate(*dialog->box_, {kMargin - 8, kBoxSize.height - kFieldTop - kFieldHeight, kTextWidth + 16, kFieldHeight},
           engine::kWhite);
  // Made empty, because refresh writes the contents and needs the field to exist.
  dialog->field_ = dialog->addText("", 21, kFieldTop + 4, kInk);
  dialog->refresh();
}

void TextDialog::type(std::string_view text) {
  std::string longer = text_;
  // Bytes are compared as unsigned, since those of a multi-byte UTF-8 character would be negative
  // as signed chars and be dropped. The limit is applied afterwards, to the old and new text
  // together.
  std::ranges::copy_if(text, std::back_inserter(longer), [](unsigned char byte) { return byte >= ' '; });
  text_ = engine::utf8Prefix(longer, maxLength_);
  refresh();
}

void TextDialog::eraseCharacter() {
  // The prefix is counted in characters and its size in bytes: "aé" has 2 characters in 3 bytes,
  // and is cut to 1 byte. The test for empty text keeps the length from wrapping below 0.
  if (!text_.empty()) text_.resize(engine::utf8Prefix(text_, engine::utf8Length(text_) - 1).size());
  refresh();
}

void TextDialog::refresh() {
  field_->setString(text_.empty() ? '|' + placeholder_ : text_ + '|');
  field_->setColor(text_.empty() ? kFaintInk : kInk);
  // A long text shows its last lines, where the typing goes on.
  const engine::Rect whole = field_->getTextureRect();
  // At most 102 of the height is shown: a text 150 high starts at 48, which hides its first lines.
  const float height = std::min(whole.size.height, kFieldHeight - 8);
  field_->setTextureRect({0, whole.maxY() - height, whole.size.width, height});
}

void StoreDialog::open(const std::string& product, std::function<void(bool)> onResult) {
  auto* dialog = engine::make<StoreDialog>();
  dialog->onResult_ = std::move(onResult);
  dialog->show("Practice store", "Buy");
  dialog->addText("No money is charged here. Buy this pack to get its gems for free, or cancel.", 21, kFieldTop, kInk);
  // Starting 72 below the sentence leaves it room to wrap.
  dialog->addText(product, 17, kFieldTop + 72, kFaintInk);
}

}  // namespace desktop
