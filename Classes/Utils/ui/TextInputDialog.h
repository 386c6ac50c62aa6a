#pragma once

#include <functional>
#include <string>

#include "engine/input/SoftKeyboard.h"

// The platform dialog gives these their meaning, and takes other values too.
enum TextFieldInputMode : int { kInputModeSingleLine = 7 };
enum TextFieldInputFlag : int { kInputFlagPassword = 0, kInputFlagPlain = 4 };

/// What the platform layer's text-entry dialog is opened with.
struct TextInputDialog {
  /// The dialog's font is this much smaller than the field's.
  static constexpr float kFontScale = 0.6f;

  std::string placeholder;
  std::string text;
  engine::Point position;  ///< The field's top left corner, in pixels from the top left of the view.
  engine::Size size;       ///< In pixels.
  float fontSize = 0;
  int inputMode = kInputModeSingleLine;
  int inputFlag = kInputFlagPlain;
  int returnType = 0;
  int maxLength = -1;  ///< Characters; -1 for no limit.
};

using TextInputCallback = std::function<void(const std::string& text)>;

/// Opens the dialog, if the platform layer has one. The callback takes the place of any earlier one.
void showTextFieldInputDialogJNI(const TextInputDialog& dialog, TextInputCallback onResult);

/// Hands the text to whoever opened the latest dialog.
void deliverTextInputResult(const std::string& text);

/// Serves the engine's edit boxes with the same dialog.
void openEditBoxDialog(engine::TextDialogRequest request);

/// From design points to pixels counted from the top left of the view.
engine::Point convertToFramePoint(engine::Point point);

/// The dialog's font size for a field this many points high.
float dialogFontSizeFor(float fieldHeight);
