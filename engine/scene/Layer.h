#pragma once

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that takes touches and keys while it is running, hidden or not. Its anchor is its centre and is ignored for
/// its position.
class Layer : public Node, public TouchHandler, public KeyHandler {
 public:
  /// As large as the window.
  static Layer* create() { return engine::create<Layer>(); }
  Layer();
  ~Layer() override;
  /// Makes the layer as large as the window.
  bool init() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  /// A change registers again, which puts the layer behind the others of that priority.
  virtual void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  /// Registers as a standard handler; a layer that wants single touches registers as a targeted one instead.
  virtual void registerWithTouchDispatcher();

  void setKeypadEnabled(bool enabled);

  void onEnter() override;
  void onExit() override;

 private:
  int touchPriority_ = 0;
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
};

/// A layer filled with its colour.
class LayerColor : public Layer {
 public:
  /// As large as the window.
  static LayerColor* create(Color3 color, std::uint8_t opacity);
  void draw(Batcher& batcher) override;
};

}  // namespace engine
