/*
 * Draws the swept part of a sprite's picture as a fan of up to eight triangles around its centre,
 * each textured with the matching piece of the source rectangle. The node takes its size from the
 * sprite once, at construction, but asks for texture, colour and opacity on each draw.
 */
#include "engine/scene/ProgressTimer.h"

#include <numbers>

#include "engine/graphics/Batcher.h"

namespace engine {

ProgressTimer::ProgressTimer(Sprite* sprite) : sprite_(sprite) {
  Node::setAnchorPoint({0.5f, 0.5f});
  Node::setContentSize(sprite ? sprite->getContentSize() : Size());
}

// A value that is not a number fails the comparison and becomes 0.
void ProgressTimer::setPercentage(float percentage) { percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0; }

void ProgressTimer::draw(Batcher& batcher) {
  if (!sprite_ || !sprite_->getTexture()) return;
  const Rect source = sprite_->getTextureRect();
  const Rect box = sprite_->getFrame() ? sprite_->getFrame()->region().box() : Rect({}, source.size);

  // `unit` runs from -1 to 1 across the picture.
  const auto corner = [&](Point unit) -> Batcher::Corner {
    // The vertical sign differs because the box counts y upwards and the texture downwards.
    return {box.center() + Point(unit.x * box.size.width, unit.y * box.size.height) / 2,
            source.center() + Point(unit.x * source.size.width, -unit.y * source.size.height) / 2};
  };
  const auto onRim = [&](float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    const Point ray(std::sin(angle), std::cos(angle));
    // Dividing by the longer component pushes the ray out to the square's edge: at an eighth of a
    // turn (0.71, 0.71) becomes (1, 1), a corner.
    return corner(ray / std::max(std::abs(ray.x), std::abs(ray.y)));
  };

  // Within an eighth of a turn the rim is straight.
  constexpr int kSectors = 8;
  const float swept = percentage_ / 100;
  // At 30 percent the sectors start at 0, 0.125 and 0.25, and the last is cut short at 0.3.
  for (int sector = 0; static_cast<float>(sector) / kSectors < swept; ++sector) {
    const float from = static_cast<float>(sector) / kSectors;
    const float to = std::min(from + 1.0f / kSectors, swept);
    batcher.drawTriangle(*sprite_->getTexture(), {corner({}), onRim(from), onRim(to)},
                         {sprite_->getColor(), sprite_->getOpacity()});
  }
}

}  // namespace engine
