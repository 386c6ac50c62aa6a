#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// Shows a sector of a sprite, swept clockwise from twelve o'clock. Anchored at its centre.
class ProgressTimer : public Node {
 public:
  /// The sprite gives picture, size, colour and opacity. It is held, and is no child.
  static ProgressTimer* create(Sprite* sprite) { return make<ProgressTimer>(sprite); }
  explicit ProgressTimer(Sprite* sprite);

  /// Kept within 0 to 100.
  void setPercentage(float percentage);

  void draw(Batcher& batcher) override;

 private:
  RefPtr<Sprite> sprite_;
  float percentage_ = 0;
};

}  // namespace engine
