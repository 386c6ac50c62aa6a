/*
 * Links the host's soft keyboard and text dialog to the engine through one shared Keyboard.
 * Listeners enter and leave its list in their constructor and destructor, and the host reaches
 * them with broadcast.
 */
#include "engine/input/SoftKeyboard.h"

#include <algorithm>
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {
namespace {

struct Keyboard {
  std::vector<KeyboardListener*> listeners;
  std::function<void(TextDialogRequest)> dialogOpener;
};

Keyboard& keyboard() {
  static Singleton<Keyboard> instance;
  return instance.get();
}

}  // namespace

KeyboardListener::KeyboardListener() { keyboard().listeners.push_back(this); }

KeyboardListener::~KeyboardListener() { std::erase(keyboard().listeners, this); }

void KeyboardListener::broadcast(Event event, const KeyboardMove& move) {
  const std::vector<KeyboardListener*>& listeners = keyboard().listeners;
  // The loop runs over a copy, and the search looks in the live list: a listener destroyed by an
  // earlier handler is skipped, and one created meanwhile is not told.
  for (KeyboardListener* listener : std::vector(listeners)) {
    if (std::ranges::find(listeners, listener) != listeners.end()) (listener->*event)(move);
  }
}

void setTextDialogOpener(std::function<void(TextDialogRequest)> opener) { keyboard().dialogOpener = std::move(opener); }

void openTextDialog(TextDialogRequest request) {
  // Without an opener the request is dropped and its deliver is never called.
  if (keyboard().dialogOpener) keyboard().dialogOpener(std::move(request));
}

}  // namespace engine
