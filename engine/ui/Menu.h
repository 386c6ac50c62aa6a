#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {

using MenuCallback = Callback<Ref* /*sender*/>;

/// A picture that its menu activates.
class MenuItem : public Sprite {
 public:
  static MenuItem* create(SpriteFrame* frame, MenuCallback callback);
  void activate() { callback_(this); }

 private:
  MenuCallback callback_;
};

/// Takes the touches that begin on one of its items, and activates the item when the finger leaves the screen on it.
class Menu : public Layer {
 public:
  static Menu* create() { return engine::create<Menu>(); }
  Menu();

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;

 private:
  MenuItem* itemAt(Point point) const;
};

}  // namespace engine
