/*
 * Sends text entry to the platform's dialog and brings the result back to whoever asked. A request
 * goes out through `showTextFieldInputDialogJNI`, which stores one callback, and
 * `deliverTextInputResult` calls it with the text. `openEditBoxDialog` turns an engine request
 * into the same call, using the conversions at the end.
 */
#include "Utils/ui/TextInputDialog.h"

#include <utility>

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Label.h"

namespace {

// The signature takes two strings and nine ints, and must match the argument list below in number
// and order.
constexpr engine::PlatformMethod kShowDialog{"com/valto/common/AppPlatform", "showTextInputFieldDialog",
                                             "(Ljava/lang/String;Ljava/lang/String;IIIIIIIII)V"};

TextInputCallback& pendingCallback() {
  static engine::Singleton<TextInputCallback> callback;
  return callback.get();
}

}  // namespace

void showTextFieldInputDialogJNI(const TextInputDialog& dialog, TextInputCallback onResult) {
  // Stored before the call, so it is in place whenever the answer comes. It replaces the callback
  // of an earlier dialog.
  pendingCallback() = std::move(onResult);
  // Cuts off the fraction: 17.9 becomes 17.
  const auto whole = [](float value) { return static_cast<int32_t>(value); };
  engine::callPlatform(kShowDialog,
                       {dialog.placeholder, dialog.text, whole(dialog.position.x), whole(dialog.position.y),
                        whole(dialog.size.width), whole(dialog.size.height), whole(dialog.fontSize), dialog.inputMode,
                        dialog.inputFlag, dialog.returnType, dialog.maxLength});
}

void deliverTextInputResult(const std::string& text) {
  // A copy, because it may open the next dialog.
  if (const TextInputCallback callback = pendingCallback()) callback(text);
}

void openEditBoxDialog(engine::TextDialogRequest request) {
  const engine::Rect& box = request.box;
  showTextFieldInputDialogJNI({.placeholder = request.placeholder,
                               .text = request.text,
                               .position = convertToFramePoint({box.minX(), box.maxY()}),
                               .size = box.size * engine::director().view().getScale(),
                               .fontSize = dialogFontSizeFor(box.size.height),
                               .returnType = static_cast<int>(request.returnKey),
                               .maxLength = request.maxLength},
                              std::move(request.deliver));
}

engine::Point convertToFramePoint(engine::Point point) {
  const engine::View& view = engine::director().view();
  const engine::Point pixel = point * view.getScale() + view.getViewport().origin;
  engine::log("[TextFieldInput] pos x = %f, y = %f", pixel.x, pixel.y);
  // Flips y to count from the top. With scale 2, viewport origin (0, 40) and frame height 1280,
  // (100, 200) becomes pixel (200, 440) and then (200, 840).
  return {pixel.x, view.getFrameSize().height - pixel.y};
}

float dialogFontSizeFor(float fieldHeight) {
  constexpr int kPadding = 12;
  // The height loses its fraction first: 40.7 gives a line height of 28.
  const auto lineHeight = static_cast<float>(static_cast<int>(fieldHeight) - kPadding);
  return engine::TrueTypeLabel::fontSizeForLineHeight(lineHeight) * TextInputDialog::kFontScale;
}
