/*
 * Draws a bar whose width follows a fraction. `init` takes the limits from the natural widths of
 * the two pictures, and `setProgress` stretches the bar between them.
 */
#include "nimbo/Progress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace nimbo {

Progress* Progress::create(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame,
                           const engine::Rect& capInsets) {
  return engine::create<Progress>(barFrame, backgroundFrame, capInsets);
}

bool Progress::init(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame,
                    const engine::Rect& capInsets) {
  auto* background = engine::Sprite::createWithFrame(backgroundFrame);
  background->setAnchorPoint({0, 0});
  addChild(background);
  bar_ = engine::NineSliceSprite::create(barFrame, capInsets);
  bar_->setAnchorPoint({0, 0});
  addChild(bar_);

  // Both widths must be read before `setProgress(1)` below, which stretches the bar and so loses
  // its natural width.
  maxWidth_ = static_cast<int>(background->getContentSize().width);
  minWidth_ = static_cast<int>(bar_->getContentSize().width);
  if (maxWidth_ < minWidth_) engine::log("[Progress2 init] -- invalid maxWidth");
  ENGINE_ASSERT(maxWidth_ >= minWidth_);

  setProgress(1);
  setAnchorPoint({0, 0});
  return true;
}

void Progress::setProgress(float fraction) {
  // NaN fails the comparison and counts as 0.
  progress_ = fraction > 0 ? std::min(fraction, 1.0F) : 0;
  bar_->setVisible(progress_ > 0);
  if (progress_ == 0) return;
  // With limits of 20 and 200, a fraction of 0.5 gives 100, while 0.05 would give 10 and is raised
  // to 20.
  const float width = std::max(static_cast<float>(maxWidth_) * progress_, static_cast<float>(minWidth_));
  bar_->setContentSize({width, bar_->getContentSize().height});
}

}  // namespace nimbo
