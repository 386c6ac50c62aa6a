#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The numbers stand in packed image files. 16-bit pixels are in the machine's byte order.
enum class PixelFormat : std::int32_t { RGBA8888 = 0, RGB888 = 1, RGB565 = 2, RGBA4444 = 6, PVRTC4 = 8 };

/// 0 for a format that textures do not take, which includes PVRTC4 and every unnamed number.
int bytesPerPixel(PixelFormat format);

/// Rows from the top, without padding.
struct Image {
  /// No side of an image is longer.
  static constexpr int kMaxSide = 8192;

  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA8888;
  std::vector<std::uint8_t> pixels;

  /// Multiplies the colours by the alpha, as the renderer blends them.
  void premultiply();
  /// The image must be RGBA8888.
  void convertTo(PixelFormat target);
};

/// To RGBA8888. With `sizeOnly` the pixels stay empty.
std::optional<Image> decodePng(std::string_view bytes, bool sizeOnly = false);
/// From RGBA8888; the empty text on failure.
std::string encodePng(const Image& image);

}  // namespace engine
