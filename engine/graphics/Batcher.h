#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/graphics/Texture.h"

namespace engine {

/// Collects the quads of a frame, drops those off screen, and hands the rest to the renderer in as few batches as
/// their textures allow. It copies all that it is given, so a node may change between two draws.
class Batcher {
 public:
  struct Statistics {
    int drawCalls = 0;
    int quads = 0;
  };

  struct Tint {
    Color3 color;
    std::uint8_t opacity = kOpaque;
  };

  /// A corner in the current space, and its place in the texture in pixels.
  struct Corner {
    Point position;
    Point source;
  };

  void begin(Renderer& renderer, const View& view);
  void end() { flush(); }
  Statistics statistics() const { return statistics_; }

  /// From the space of the node being drawn to design points.
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& transform) { transform_ = transform; }

  /// In design points; none when nothing is clipped.
  const std::optional<Rect>& scissor() const { return scissor_; }
  void setScissor(const std::optional<Rect>& scissor);

  /// Shows `source` (pixels from the texture's top left) in `box`. A negative side of the box mirrors.
  void drawRect(const Texture& texture, const Rect& box, const Rect& source, Tint tint);
  void drawTriangle(const Texture& texture, const std::array<Corner, 3>& corners, Tint tint);
  void fillRect(const Rect& box, Tint tint);

 private:
  void addQuad(const Texture& texture, const std::array<Point, 4>& corners, const std::array<Point, 4>& sources,
               Tint tint);
  std::size_t slotOf(TextureHandle texture);
  void flush();

  Renderer* renderer_ = nullptr;
  Transform transform_;
  Rect screen_;
  Rect visible_;
  std::optional<Rect> scissor_;
  std::vector<Vertex> vertices_;
  std::size_t vertexCount_ = 0;
  std::vector<TextureHandle> textures_;
  RefPtr<Texture> white_;
  Statistics statistics_;
};

/// Narrows the scissor to a rectangle of the current space for as long as it lives.
class ClipScope {
 public:
  ClipScope(Batcher& batcher, const Rect& rect);
  ~ClipScope() { batcher_.setScissor(outer_); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Batcher& batcher_;
  std::optional<Rect> outer_;
};

}  // namespace engine
