/*
 * Passes keys to the registered layers, which it does not own. dispatch walks a copy that holds
 * references, so a handler may add or remove layers, and one removed meanwhile is skipped.
 */
#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/scene/Layer.h"

namespace engine {

void KeyDispatcher::add(Layer* layer) {
  // Adding a layer again moves it to the end.
  remove(layer);
  layers_.push_back(layer);
}

void KeyDispatcher::remove(const Layer* layer) { std::erase(layers_, layer); }

void KeyDispatcher::dispatch(Key key) {
  for (const RefPtr<Layer>& layer : std::vector<RefPtr<Layer>>(layers_.begin(), layers_.end())) {
    if (std::ranges::find(layers_, layer.get()) == layers_.end()) continue;
    key == Key::Back ? layer->keyBackClicked() : layer->keyMenuClicked();
  }
}

KeyDispatcher& keyDispatcher() {
  static Singleton<KeyDispatcher> instance;
  return instance.get();
}

}  // namespace engine
