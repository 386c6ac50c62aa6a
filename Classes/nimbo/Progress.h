#pragma once

#include "engine/scene/NineSliceSprite.h"

namespace nimbo {

/// A stretchable bar over a background picture, anchored at its lower left. It starts full.
class Progress : public engine::Node {
 public:
  static Progress* create(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame,
                          const engine::Rect& capInsets);
  using Node::init;
  bool init(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame, const engine::Rect& capInsets);

  /// From 0, which hides the bar, to 1, the background's width. The bar is never narrower than its frame.
  void setProgress(float fraction);
  float getProgress() const { return progress_; }

 private:
  int maxWidth_ = 0;
  int minWidth_ = 0;
  float progress_ = 0;
  engine::NineSliceSprite* bar_ = nullptr;
};

}  // namespace nimbo
