#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

struct KeyboardMove {
  Rect end;  ///< Where the keyboard comes to rest, in design points.
  float duration = 0;
};

/// Hears of the soft keyboard for as long as it exists.
class KeyboardListener {
 public:
  using Event = void (KeyboardListener::*)(const KeyboardMove&);

  /// For the host: `broadcast(&KeyboardListener::keyboardWillShow, move)`.
  static void broadcast(Event event, const KeyboardMove& move);

  virtual void keyboardWillShow(const KeyboardMove&) {}
  virtual void keyboardDidShow(const KeyboardMove&) {}
  virtual void keyboardWillHide(const KeyboardMove&) {}
  virtual void keyboardDidHide(const KeyboardMove&) {}

  KeyboardListener(const KeyboardListener&) = delete;
  KeyboardListener& operator=(const KeyboardListener&) = delete;

 protected:
  KeyboardListener();
  ~KeyboardListener();
};

enum class ReturnKey { Default = 0, Done = 1 };

/// What an edit box asks of the platform's text dialog.
struct TextDialogRequest {
  std::string placeholder;
  std::string text;
  Rect box;            ///< The edit box, in design points.
  int maxLength = -1;  ///< Characters; -1 for no limit.
  ReturnKey returnKey = ReturnKey::Default;
  /// To be called once, later, on the main thread; after a cancel with the text as it was.
  std::function<void(const std::string&)> deliver;
};

/// The app knows how its platform layer is asked for a dialog. Until it says so, edit boxes open none.
void setTextDialogOpener(std::function<void(TextDialogRequest)> opener);
void openTextDialog(TextDialogRequest request);

}  // namespace engine
