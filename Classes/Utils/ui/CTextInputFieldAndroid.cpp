/*
 * Keeps the text, settings and geometry of a field in one dialog request, `dialog_`, and draws the
 * text with two labels added to the field. `initWithSize` has to run first, because the font,
 * colour and text setters use those labels. `openKeyboard` hides the labels and hands the request
 * to the platform layer. The answer comes back through the static `awaitingResult` to
 * `onTextInputDialogResult`, which shows it with `setText` and then tells the delegate.
 */
#include "Utils/ui/CTextInputField.h"
#include "Utils/ui/CTextInputFieldImpl.h"
#include "Utils/ui/TextInputDialog.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace {

constexpr engine::Color3 kPlaceholderColor{166, 166, 166};
constexpr float kTextInset = 5;

/// Shows the text in two labels of the field, and has it entered in a dialog of the platform layer.
class CTextInputFieldAndroid : public CTextInputFieldImpl {
 public:
  using CTextInputFieldImpl::CTextInputFieldImpl;

  ~CTextInputFieldAndroid() override {
    // Another field may have opened its dialog since; its result must still arrive, so the pointer
    // is cleared only when it is this one.
    if (awaitingResult == this) awaitingResult = nullptr;
  }

  bool initWithSize(engine::Size size) override {
    dialog_.fontSize = dialogFontSizeFor(size.height);
    dialog_.size = size;
    // In a field of 200 by 40 both labels ask for size 28 and sit at (5, 20), and the text gets a
    // box of 192 by 24.
    textLabel_ = addLabel(size.height, engine::kWhite);
    textLabel_->setDimensions({size.width - 8, size.height - 16});
    placeholderLabel_ = addLabel(size.height, kPlaceholderColor);
    placeholderLabel_->setVisible(false);
    return true;
  }

  void setFont(const std::string& name, int size) override {
    textLabel_->setFontName(name);
    textLabel_->setFontSize(static_cast<float>(size));
    // Replaces the placeholder's font as well, so a different one for the placeholder has to be
    // set after this call.
    setPlaceholderFont(name, size);
    dialog_.fontSize = static_cast<float>(size) * TextInputDialog::kFontScale;
  }

  void setPlaceholderFont(const std::string& name, int size) override {
    placeholderLabel_->setFontName(name);
    placeholderLabel_->setFontSize(static_cast<float>(size));
  }

  void setFontColor(engine::Color3 color) override { textLabel_->setColor(color); }
  void setPlaceholderFontColor(engine::Color3 color) override { placeholderLabel_->setColor(color); }
  void setInputMode(int mode) override { dialog_.inputMode = mode; }
  void setInputFlag(int flag) override { dialog_.inputFlag = flag; }
  void setMaxLength(int characters) override { dialog_.maxLength = characters; }
  int getMaxLength() const override { return dialog_.maxLength; }
  void setReturnType(int kind) override { dialog_.returnType = kind; }
  bool isEditing() const override { return false; }
  const std::string& getText() const override { return dialog_.text; }

  void setText(std::string_view text) override {
    dialog_.text = text;
    // Both labels may be hidden by `openKeyboard`, so both are set here: the placeholder shows
    // only for an empty text.
    placeholderLabel_->setVisible(text.empty());
    textLabel_->setVisible(true);
    textLabel_->setString(shownText());

    engine::Rect shown = textLabel_->getTextureRect();
    // Narrowing the rectangle from its unchanged origin cuts the end off a long text. With a width
    // of 200 the room is 190, so a text 260 wide loses its last 70.
    if (const float room = dialog_.size.width - 2 * kTextInset; shown.size.width > room) {
      shown.size.width = room;
      textLabel_->setTextureRect(shown);
    }
  }

  void setPlaceHolder(std::string_view text) override {
    dialog_.placeholder = text;
    if (!text.empty() && dialog_.text.empty()) placeholderLabel_->setVisible(true);
    placeholderLabel_->setString(text);
  }

  void setContentSize(engine::Size size) override {
    engine::log("[Edit text] content size = (%f, %f)", size.width, size.height);
    dialog_.size = size * engine::director().view().getScale();
  }

  // The argument is ignored: the position is read from the field in world space, so the field must
  // have moved before this call.
  void setPosition(engine::Point) override { adjustTextFieldPosition(); }
  void onEnter() override { adjustTextFieldPosition(); }

  void openKeyboard() override {
    if (getDelegate()) getDelegate()->textInputFieldEditingDidBegin(getTextInputField());
    textLabel_->setVisible(false);
    placeholderLabel_->setVisible(false);
    awaitingResult = this;
    // The callback captures nothing and looks up `awaitingResult` when the result arrives, so it
    // never reaches a half that was destroyed meanwhile.
    showTextFieldInputDialogJNI(dialog_, [](const std::string& text) {
      if (awaitingResult) awaitingResult->onTextInputDialogResult(text);
    });
  }

 private:
  engine::TrueTypeLabel* addLabel(float fieldHeight, engine::Color3 color) {
    auto* label = engine::TrueTypeLabel::create("", "", fieldHeight - 12);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(kTextInset, fieldHeight / 2);
    label->setColor(color);
    getTextInputField()->addChild(label);
    return label;
  }

  std::string shownText() const {
    if (dialog_.inputFlag != kInputFlagPassword) return dialog_.text;
    std::string mask;
    // Counts characters, not bytes: "né" takes three bytes in UTF-8 but gives two dots.
    for (size_t left = engine::utf8Length(dialog_.text); left > 0; --left) mask += "\u25CF";
    return mask;
  }

  void adjustTextFieldPosition() {
    const CTextInputField& field = *getTextInputField();
    dialog_.position = convertToFramePoint(field.convertToWorldSpace({0, field.getContentSize().height}));
  }

  void onTextInputDialogResult(const std::string& text) {
    // Holds the field until the end, since a delegate may let go of it during any of the calls
    // below.
    const engine::RefPtr<CTextInputField> field = getTextInputField();
    setText(text);
    if (getDelegate()) getDelegate()->textInputFieldTextChanged(field, getText());
    // The delegate is fetched anew for each call, because the previous one may have replaced or
    // cleared it.
    if (getDelegate()) getDelegate()->textInputFieldEditingDidEnd(field);
    if (getDelegate()) getDelegate()->textInputFieldReturn(field);
  }

  /// The half whose dialog was opened last; null once its field is gone, so that a late result is dropped.
  static inline CTextInputFieldAndroid* awaitingResult = nullptr;

  engine::TrueTypeLabel* textLabel_ = nullptr;
  engine::TrueTypeLabel* placeholderLabel_ = nullptr;
  TextInputDialog dialog_;
};

}  // namespace

std::unique_ptr<CTextInputFieldImpl> createSystemTextInputField(CTextInputField& field) {
  return std::make_unique<CTextInputFieldAndroid>(field);
}
