/*
 * Draws a picture as a grid of nine pieces, whose corners keep their size where they fit while the
 * middle row and column stretch. For each axis, a Slices pairs four edges in the picture with four
 * edges in the drawn box. The draw method builds one across and one down, trims both to the stored
 * pixels and combines them into up to nine rectangles.
 */
#include "engine/scene/NineSliceSprite.h"

#include <array>

#include "engine/graphics/Batcher.h"

namespace engine {
namespace {

/// The four edges of the three slices along one axis, from the left or the top.
struct Slices {
  std::array<float, 4> source;
  std::array<float, 4> shown;

  /// Caps that do not fit the length shrink together.
  Slices(float whole, float stretchFrom, float stretchTo, float length) : source{0, stretchFrom, stretchTo, whole} {
    // Edges 10 and 20 in a picture 30 wide leave caps of 20 together. At length 100 the shown
    // edges are 0, 10, 90, 100; at length 15 the caps shrink by 0.75 and the edges are 0, 7.5,
    // 7.5, 15.
    const float caps = stretchFrom + whole - stretchTo;
    const float shrink = caps > length ? length / caps : 1;
    shown = {0, stretchFrom * shrink, length - (whole - stretchTo) * shrink, length};
  }

  /// Moves the edges inside the part of the picture that the sheet stores.
  void trim(float from, float to) {
    // shownAt must read the untrimmed edges, which the loop overwrites one by one.
    const Slices whole = *this;
    for (std::size_t i = 0; i < source.size(); ++i) {
      source[i] = std::clamp(source[i], from, to);
      if (source[i] != whole.source[i]) shown[i] = whole.shownAt(source[i]);
    }
  }

  float shownAt(float at) const {
    const std::size_t i = at < source[1] ? 0 : at < source[2] ? 1 : 2;
    const float span = source[i + 1] - source[i];
    // An empty slice would divide by zero, so its start is used.
    return span > 0 ? shown[i] + (shown[i + 1] - shown[i]) * (at - source[i]) / span : shown[i];
  }
};

}  // namespace

NineSliceSprite* NineSliceSprite::create(SpriteFrame* frame, const Rect& capInsets) {
  auto* sprite = make<NineSliceSprite>();
  sprite->setFrame(frame);
  sprite->setCapInsets(capInsets);
  return sprite;
}

NineSliceSprite::NineSliceSprite() { Node::setAnchorPoint({0.5f, 0.5f}); }

void NineSliceSprite::setFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  setPreferredSize(frame->getOriginalSize());
}

void NineSliceSprite::setPreferredSize(Size size) {
  preferredSize_ = size;
  setContentSize(size);
}

void NineSliceSprite::draw(Batcher& batcher) {
  const Size size = getContentSize();
  if (!frame_ || Rect({}, size).isEmpty()) return;
  const TextureRegion& region = frame_->region();
  const Size third = region.size * (1.0f / 3);
  const Rect middle = capInsets_.isEmpty() ? Rect({third.width, third.height}, third) : capInsets_;
  const Rect stored(region.offset, region.rect.size);

  Slices across(region.size.width, middle.minX(), middle.maxX(), size.width);
  Slices down(region.size.height, middle.minY(), middle.maxY(), size.height);
  across.trim(stored.minX(), stored.maxX());
  down.trim(stored.minY(), stored.maxY());

  // Added to a point in the whole frame, this gives its place in the texture.
  const Point corner = region.rect.origin - region.offset;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      // Slices count down from the top but boxes up from the bottom: a top row 10 high in a height
      // of 100 starts at 90.
      const Rect box(across.shown[column], size.height - down.shown[row + 1],
                     across.shown[column + 1] - across.shown[column], down.shown[row + 1] - down.shown[row]);
      const Rect source(corner.x + across.source[column], corner.y + down.source[row],
                        across.source[column + 1] - across.source[column], down.source[row + 1] - down.source[row]);
      if (!box.isEmpty()) batcher.drawRect(*region.texture, box, source, {getColor(), getOpacity()});
    }
  }
}

}  // namespace engine
