/*
 * Reduces a frame, a whole texture or a part of one to a single region, which draw() hands to the
 * batcher with the node's colour and opacity. Whatever changes the region also sets the content
 * size, so the two agree after each of these calls.
 */
#include "engine/scene/Sprite.h"

#include "engine/graphics/Batcher.h"

namespace engine {

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  sprite->setFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

Sprite::Sprite() { Node::setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  region_ = frame->region();
  setContentSize(region_.size);
}

void Sprite::setTexture(Texture* texture) {
  // With the frame gone, ProgressTimer falls back to the texture rectangle for its box.
  frame_.reset();
  region_.texture = texture;
  setTextureRect({{}, texture ? texture->getContentSize() : Size()});
}

void Sprite::setTextureRect(const Rect& rect) {
  // Texture and frame stay as they are; only the part shown changes.
  region_.rect = rect;
  region_.offset = {};
  region_.size = rect.size;
  setContentSize(rect.size);
}

void Sprite::draw(Batcher& batcher) {
  if (!region_.texture || region_.rect.isEmpty()) return;
  Rect box = region_.box();
  // Mirrors within the full region: at width 100, a box from 10 to 40 starts at 90 and runs back
  // to 60.
  if (flipX_) box = {region_.size.width - box.minX(), box.minY(), -box.size.width, box.size.height};
  batcher.drawRect(*region_.texture, box, region_.rect, {getColor(), getOpacity()});
}

}  // namespace engine
