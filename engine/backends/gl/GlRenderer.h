#pragma once

#include <array>
#include <cstdint>

#include "engine/app/View.h"
#include "engine/graphics/Renderer.h"

namespace engine {

/// Draws with OpenGL ES 2.0 into the context that is current, from its construction on.
class GlRenderer final : public Renderer {
 public:
  GlRenderer();

  TextureHandle createTexture(const Image& image) override;
  void deleteTexture(TextureHandle texture) override;
  void beginFrame(const View& view) override;
  void draw(const Batch& batch) override;
  void restoreContext() override;

  /// Whether a batch is one draw call, or one for each run of quads with the same texture. It starts off on a software
  /// rasteriser, whose draw calls are cheap and which would sample all of a batch's textures for every pixel.
  void setMixesTextures(bool mixes) { mixesTextures_ = mixes; }

  /// The frame drawn last, as RGBA8888.
  Image readFrame() const;

 private:
  struct Program {
    std::uint32_t name = 0;
    std::int32_t designSize = 0;
  };

  const Program& programFor(std::size_t textureCount);
  void setScissor(const std::optional<Rect>& scissor);

  View view_;
  std::array<Program, Batch::kMaxTextures + 1> programs_;  ///< By number of textures; each is made when first needed.
  bool mipmapsAnySize_ = false;
  bool mixesTextures_ = true;
};

}  // namespace engine
