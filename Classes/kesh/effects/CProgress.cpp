/*
 * Draws a bar by cropping its texture, with an optional background sprite, and can fade both out
 * together.
 */
#include "kesh/effects/CProgress.h"

#include <algorithm>

#include "engine/actions/Actions.h"

namespace {

constexpr int kFadeTag = 1;
constexpr engine::Point kLeftMiddle{0, 0.5f};

}  // namespace

CProgress* CProgress::create(engine::Sprite* bar, engine::Sprite* background) {
  // An empty sprite stands in for a missing bar, so barSprite_ is never null; backSprite_ may be.
  return engine::make<CProgress>(bar ? *bar : *engine::Sprite::create(), background);
}

CProgress::CProgress(engine::Sprite& bar, engine::Sprite* background)
    : backSprite_(background), barSprite_(&bar), fullRect_(bar.getTextureRect()) {
  setContentSize(bar.getContentSize());
  for (engine::Sprite* sprite : {backSprite_, barSprite_}) {
    if (!sprite) continue;
    sprite->setAnchorPoint(kLeftMiddle);
    addChild(sprite);
  }
}

void CProgress::changeProgress(float fraction) {
  // Written so that the NaN of an object without any hit points counts as empty.
  const float shown = fraction > 0 ? std::min(fraction, 1.0f) : 0;
  // A bar 40 wide at 0.25 keeps its left 10; the left anchor holds that edge in place.
  barSprite_->setTextureRect({fullRect_.origin, {getContentSize().width * shown, fullRect_.size.height}});
}

void CProgress::addFadeOut(int seconds) {
  for (engine::Sprite* sprite : {backSprite_, barSprite_}) {
    if (!sprite) continue;
    // Without this an earlier fade would go on setting the opacity alongside the new one.
    sprite->stopActionByTag(kFadeTag);
    sprite->runAction(engine::actions::fadeOut(static_cast<float>(seconds)))->setTag(kFadeTag);
  }
}
