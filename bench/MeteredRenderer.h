#pragma once

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/graphics/Renderer.h"

/// Discards its batches, which keeps a driver's work out of the counts, and adds up what its textures would take.
class MeteredRenderer final : public engine::Renderer {
 public:
  /// Counted with every mipmap, as the GL renderer makes them.
  engine::TextureHandle createTexture(const engine::Image& image) override {
    std::int64_t pixels = 1;
    for (int width = image.width, height = image.height; width > 1 || height > 1; width /= 2, height /= 2) {
      pixels += std::int64_t{std::max(width, 1)} * std::max(height, 1);
    }
    bytes_ += sizes_[++lastHandle_] = pixels * engine::bytesPerPixel(image.format);
    peakBytes_ = std::max(peakBytes_, bytes_);
    return lastHandle_;
  }
  void deleteTexture(engine::TextureHandle texture) override { bytes_ -= sizes_.extract(texture).mapped(); }
  void beginFrame(const engine::View&) override {}
  void draw(const engine::Batch&) override {}
  void restoreContext() override {}

  std::int64_t peakBytes() const { return peakBytes_; }
  void resetPeak() { peakBytes_ = bytes_; }

 private:
  std::map<engine::TextureHandle, std::int64_t> sizes_;
  engine::TextureHandle lastHandle_ = 0;
  std::int64_t bytes_ = 0;
  std::int64_t peakBytes_ = 0;
};
