/*
 * Fetches the base's pictures from ImgMgr and hangs them on parent nodes, with one anchor and
 * depth per call. The plain loaders hand on a null for a missing image, while the required ones
 * put an empty sprite in its place, so callers of those may measure and move the result without a
 * check.
 */
#include "kesh/world/Sprites.h"

#include <algorithm>

#include "kesh/shell/ImgMgr.h"

namespace kesh {

engine::RefPtr<engine::Sprite> loadSprite(const std::string& image, engine::Point anchor) {
  engine::Sprite* sprite = ImgMgr::getSingleton()->loadImg(image);
  if (sprite) sprite->setAnchorPoint(anchor);
  return sprite;
}

engine::RefPtr<engine::Sprite> addSprite(engine::Node& parent, const std::string& image, engine::Point anchor, int z) {
  auto sprite = loadSprite(image, anchor);
  parent.addChild(sprite, z);
  return sprite;
}

engine::RefPtr<engine::Sprite> requiredSprite(const std::string& image, engine::Point anchor) {
  engine::RefPtr<engine::Sprite> sprite = loadSprite(image, anchor);
  // Callers can count on a sprite here: without its image they get one that has no picture, not a
  // null.
  return sprite ? sprite.get() : engine::Sprite::create();
}

engine::RefPtr<engine::Sprite> addRequiredSprite(engine::Node& parent, const std::string& image, engine::Point anchor,
                                                 int z) {
  auto sprite = requiredSprite(image, anchor);
  parent.addChild(sprite, z);
  return sprite;
}

engine::RefPtr<engine::Node> addHolder(engine::Node& parent, int z) {
  engine::Node* node = engine::Node::create();
  node->setAnchorPoint(kAnchorCenter);
  parent.addChild(node, z);
  return node;
}

engine::RefPtr<engine::SpriteBatchNode> addBatch(engine::Node& parent, const std::string& sheet, int z) {
  engine::SpriteBatchNode* batch = ImgMgr::getSingleton()->addBatchNode(sheet);
  // A sheet that gives no batch node is replaced by a batch without a texture, so the parent still
  // gets its child.
  if (!batch) batch = engine::SpriteBatchNode::create(nullptr);
  parent.addChild(batch, z);
  return batch;
}

std::vector<engine::RefPtr<engine::SpriteFrame>> numberedFrames(const std::string& prefix, int first, int count) {
  std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
  frames.reserve(std::max(count, 0));
  // A missing frame keeps its place as a null, so entry i always belongs to number first + i:
  // first 3 and count 2 ask for numbers 3 and 4. A count of zero or less gives an empty list.
  for (int i = 0; i < count; ++i)
    frames.emplace_back(ImgMgr::getSingleton()->getFrame(prefix + std::to_string(first + i)));
  return frames;
}

int pictureTop(const engine::Sprite& sprite) {
  // With a content height of 100 and a top margin of 12 the result is 88; a sprite without a frame
  // counts its full height. Fractions are cut off.
  const float topMargin = sprite.getFrame() ? sprite.getFrame()->region().offset.y : 0;
  return static_cast<int>(sprite.getContentSize().height - topMargin);
}

}  // namespace kesh
