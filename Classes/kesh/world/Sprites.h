#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

// Small helpers for the parts of the base's picture. Any part may be absent, since any image may be.

namespace kesh {

inline constexpr engine::Point kAnchorCorner{0, 0};
inline constexpr engine::Point kAnchorFoot{0.5f, 0};
inline constexpr engine::Point kAnchorCenter{0.5f, 0.5f};

/// Null when there is no such image.
engine::RefPtr<engine::Sprite> loadSprite(const std::string& image, engine::Point anchor);
engine::RefPtr<engine::Sprite> addSprite(engine::Node& parent, const std::string& image, engine::Point anchor, int z);
/// For a part that others are measured by: without its image it is an empty sprite.
engine::RefPtr<engine::Sprite> requiredSprite(const std::string& image, engine::Point anchor);
engine::RefPtr<engine::Sprite> addRequiredSprite(engine::Node& parent, const std::string& image, engine::Point anchor,
                                                 int z);
/// An empty node to hang bars, texts or effects on.
engine::RefPtr<engine::Node> addHolder(engine::Node& parent, int z);
/// An empty batch node on a sheet, loaded or not.
engine::RefPtr<engine::SpriteBatchNode> addBatch(engine::Node& parent, const std::string& sheet, int z);

/// The frames named by a prefix and the numbers from `first` on; null where one is missing.
std::vector<engine::RefPtr<engine::SpriteFrame>> numberedFrames(const std::string& prefix, int first, int count);

/// How far above a sprite's bottom edge its picture ends, transparent margin aside.
int pictureTop(const engine::Sprite& sprite);

inline float widthOf(const engine::Node& node) { return node.getContentSize().width; }

inline void setShown(engine::Node* part, bool shown) {
  if (part) part->setVisible(shown);
}

inline bool isShown(const engine::Node* part) { return part && part->isVisible(); }

inline void moveTo(engine::Node* part, engine::Point position) {
  if (part) part->setPosition(position);
}

/// Takes a part out of the picture and lets go of it.
template <class T>
void discard(engine::RefPtr<T>& part) {
  if (part) part->removeFromParent();
  part.reset();
}

}  // namespace kesh
