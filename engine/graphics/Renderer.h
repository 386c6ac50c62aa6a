#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Geometry.h"
#include "engine/graphics/Image.h"

namespace engine {

class View;

/// The renderer's name for a texture; 0 for none.
using TextureHandle = std::uint32_t;

struct Vertex {
  Point position;  ///< Design points.
  Point uv;
  std::array<std::uint8_t, 4> color;  ///< Premultiplied RGBA.
  float texture;                      ///< Index into the batch's textures.
};

/// What one draw call shows.
struct Batch {
  /// Every GLES 2.0 device has this many texture units.
  static constexpr std::size_t kMaxTextures = 8;
  static constexpr std::size_t kMaxQuads = 4096;

  std::span<const Vertex> vertices;  ///< Four for each quad, in order around it.
  std::span<const TextureHandle> textures;
  std::optional<Rect> scissor;  ///< Design points.
};

/// The seam to the graphics library.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// The image is premultiplied. Returns 0 on failure.
  virtual TextureHandle createTexture(const Image& image) = 0;
  virtual void deleteTexture(TextureHandle texture) = 0;
  /// Clears the frame.
  virtual void beginFrame(const View& view) = 0;
  virtual void draw(const Batch& batch) = 0;
  /// The context is a new one: every object of the old one is gone, and must not be deleted.
  virtual void restoreContext() = 0;
};

/// Null when there is none. Sizes and frames are known all the same, so the whole game runs.
Renderer* renderer();
/// Not owned. Set it before the first texture is made.
void setRenderer(Renderer* renderer);

}  // namespace engine
