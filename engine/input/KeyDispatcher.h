#pragma once

#include <vector>

namespace engine {

class Layer;

class KeyHandler {
 public:
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}

 protected:
  ~KeyHandler() = default;
};

enum class Key { Back, Menu };

/// Tells every layer that has its keypad on, in the order of registration.
class KeyDispatcher {
 public:
  void add(Layer* layer);
  void remove(const Layer* layer);
  void dispatch(Key key);

 private:
  std::vector<Layer*> layers_;
};

KeyDispatcher& keyDispatcher();

}  // namespace engine
