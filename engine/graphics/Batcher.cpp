/*
 * Turns rectangles and triangles into four-vertex quads in screen space, culls them against the
 * visible area and gathers them in one vertex array. The array goes to the renderer when it or the
 * texture list is full, when the scissor changes, around a large quad, and at the end of the
 * frame. `begin` has to come first, since it sets the renderer and sizes the array.
 */
#include "engine/graphics/Batcher.h"

#include "engine/app/View.h"

namespace engine {
namespace {

constexpr float kLargeShare = 0.25f;

// Adding 1 to the opacity lets a shift by 8 replace a division by 255: at 255 a channel of 200
// stays 200 (200 * 256 >> 8), at 127 it becomes 100.
std::array<std::uint8_t, 4> premultiplied(Batcher::Tint tint) {
  const auto channel = [&](std::uint8_t value) { return static_cast<std::uint8_t>(value * (tint.opacity + 1) >> 8); };
  return {channel(tint.color.r), channel(tint.color.g), channel(tint.color.b), tint.opacity};
}

}  // namespace

void Batcher::begin(Renderer& renderer, const View& view) {
  renderer_ = &renderer;
  transform_ = {};
  screen_ = visible_ = {{}, view.getDesignSize()};
  scissor_.reset();
  statistics_ = {};
  vertices_.resize(Batch::kMaxQuads * 4);
  renderer.beginFrame(view);
}

void Batcher::setScissor(const std::optional<Rect>& scissor) {
  if (scissor == scissor_) return;
  // A batch carries one scissor, so the quads collected under the old one go out before it
  // changes.
  flush();
  scissor_ = scissor;
  visible_ = scissor ? screen_.intersection(*scissor) : screen_;
}

void Batcher::drawRect(const Texture& texture, const Rect& box, const Rect& source, Tint tint) {
  // Edges are directions, so they take the transform without its translation. The box's origin
  // gets the source's `maxY`, because texture rows count downwards while the box's `up` edge leads
  // to the top row.
  const Point corner = transform_.apply(box.origin);
  const Point across = Point(transform_.a, transform_.b) * box.size.width;
  const Point up = Point(transform_.c, transform_.d) * box.size.height;
  addQuad(texture, {corner, corner + across, corner + across + up, corner + up},
          {Point(source.minX(), source.maxY()), Point(source.maxX(), source.maxY()),
           Point(source.maxX(), source.minY()), source.origin},
          tint);
}

void Batcher::drawTriangle(const Texture& texture, const std::array<Corner, 3>& corners, Tint tint) {
  const auto& [a, b, c] = corners;
  const Point last = transform_.apply(c.position);
  // Repeating the last corner makes a quad with one empty half, so triangles share batches with
  // rectangles.
  addQuad(texture, {transform_.apply(a.position), transform_.apply(b.position), last, last},
          {a.source, b.source, c.source, c.source}, tint);
}

void Batcher::fillRect(const Rect& box, Tint tint) {
  if (!white_) {
    white_ = Texture::create();
    // A single white pixel leaves the colour to the tint.
    white_->setSource([](bool) { return Image{1, 1, PixelFormat::RGB888, {255, 255, 255}}; });
  }
  drawRect(*white_, box, {0, 0, 1, 1}, tint);
}

void Batcher::addQuad(const Texture& texture, const std::array<Point, 4>& corners, const std::array<Point, 4>& sources,
                      Tint tint) {
  if (tint.opacity == 0 || !texture.handle()) return;
  const auto& [a, b, c, d] = corners;
  const auto least = [](float p, float q, float r, float s) { return std::min(std::min(p, q), std::min(r, s)); };
  const auto most = [](float p, float q, float r, float s) { return std::max(std::max(p, q), std::max(r, s)); };
  // Overlap of the quad's bounding box with the visible area. With a visible `maxX` of 1000, a
  // quad from 900 to 1100 counts as 100 wide, and one from 1050 to 1100 gives -50 and is dropped.
  const float width =
      std::min(most(a.x, b.x, c.x, d.x), visible_.maxX()) - std::max(least(a.x, b.x, c.x, d.x), visible_.minX());
  const float height =
      std::min(most(a.y, b.y, c.y, d.y), visible_.maxY()) - std::max(least(a.y, b.y, c.y, d.y), visible_.minY());
  if (!(width > 0 && height > 0)) return;

  // A pixel costs more the more textures its batch has, so a quad that covers much of the screen is drawn alone.
  const bool alone = width * height > screen_.size.width * screen_.size.height * kLargeShare;
  if (alone || vertexCount_ == vertices_.size()) flush();
  // Has to precede the use of `vertexCount_` below: finding a slot may flush, which sets the count
  // back to 0.
  const auto slot = static_cast<float>(slotOf(texture.handle()));
  const std::array<std::uint8_t, 4> color = premultiplied(tint);
  const Size size = texture.getContentSize();
  Vertex* out = &vertices_[vertexCount_];
  for (std::size_t i = 0; i < 4; ++i) {
    out[i] = {corners[i], {sources[i].x / size.width, sources[i].y / size.height}, color, slot};
  }
  vertexCount_ += 4;
  if (alone) flush();
}

std::size_t Batcher::slotOf(TextureHandle texture) {
  for (std::size_t slot = 0; slot < textures_.size(); ++slot) {
    if (textures_[slot] == texture) return slot;
  }
  // A texture enters the list together with a quad, so a full list has vertices to draw and the
  // flush does empty it.
  if (textures_.size() == Batch::kMaxTextures) flush();
  textures_.push_back(texture);
  return textures_.size() - 1;
}

void Batcher::flush() {
  if (vertexCount_ == 0) return;
  renderer_->draw({{vertices_.data(), vertexCount_}, textures_, scissor_});
  ++statistics_.drawCalls;
  statistics_.quads += static_cast<int>(vertexCount_ / 4);
  vertexCount_ = 0;
  textures_.clear();
}

// Intersects with the outer scissor, so a nested scope can't widen it. Scopes must end in reverse
// order, as each puts back what it found.
ClipScope::ClipScope(Batcher& batcher, const Rect& rect) : batcher_(batcher), outer_(batcher.scissor()) {
  const Rect onScreen = batcher.transform().apply(rect);
  batcher.setScissor(outer_ ? outer_->intersection(onScreen) : onScreen);
}

}  // namespace engine
