#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// Shows a sector of a sprite, swept clockwise from twelve o'clock. Anchored at its centre.
class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite) { return make<ProgressTimer>(sprite); }
  explicit ProgressTimer(Sprite* sprite);

  /// The sprite gives picture, size, colour and opacity. It is held, and is no child.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  /// Kept within 0 to 100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  /// Sweeps anticlockwise.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }

  void draw(Batcher& batcher) override;

 private:
  RefPtr<Sprite> sprite_;
  float percentage_ = 0;
  bool reverse_ = false;
};

}  // namespace engine
