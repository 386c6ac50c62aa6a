#pragma once

#include "engine/scene/Sprite.h"

/// The small bar over a building or a unit. It shows the left part of its bar image.
class CProgress : public engine::Node {
 public:
  /// Either sprite may be null.
  static CProgress* create(engine::Sprite* bar, engine::Sprite* background);
  CProgress(engine::Sprite& bar, engine::Sprite* background);

  /// The fraction is clamped to 0 .. 1.
  void changeProgress(float fraction);
  /// Fades from full opacity to none over that time, in place of any earlier fade.
  void addFadeOut(int seconds);

 private:
  engine::Sprite* backSprite_;
  engine::Sprite* barSprite_;
  engine::Rect fullRect_;
};
