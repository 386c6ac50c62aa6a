/*
 * Converts pixel data in place and moves it to and from PNG through libpng's simplified interface.
 * Decoding yields straight RGBA8888; premultiplying and packing into smaller formats are separate
 * steps on the result.
 */
#include "engine/graphics/Image.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Adding half of `max` rounds to the nearest: 100 at alpha 130 of 255 is 13127 / 255 = 51, where
// plain division would give 50.
std::uint8_t scaled(unsigned value, unsigned alpha, unsigned max) {
  return static_cast<std::uint8_t>((value * alpha + max / 2) / max);
}

// Each argument must fit in four bits, or it spills into its neighbour.
std::uint16_t pack4444(unsigned r, unsigned g, unsigned b, unsigned a) {
  return static_cast<std::uint16_t>(r << 12 | g << 8 | b << 4 | a);
}

}  // namespace

int bytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGBA8888:
      return 4;
    case PixelFormat::RGB888:
      return 3;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
      return 2;
    default:
      return 0;
  }
}

// Formats without alpha stay as they are. A second call would darken the colours again, since
// nothing records the first. The loops stop on equality with `end`, so the data must hold whole
// pixels.
void Image::premultiply() {
  std::uint8_t* const end = pixels.data() + pixels.size();
  if (format == PixelFormat::RGBA8888) {
    for (std::uint8_t* pixel = pixels.data(); pixel != end; pixel += 4) {
      // Full alpha would leave the colours unchanged.
      if (pixel[3] == 255) continue;
      for (int channel = 0; channel < 3; ++channel) pixel[channel] = scaled(pixel[channel], pixel[3], 255);
    }
  } else if (format == PixelFormat::RGBA4444) {
    for (std::uint8_t* pixel = pixels.data(); pixel != end; pixel += 2) {
      std::uint16_t bits = 0;
      // Copying the bytes reads them in machine order and needs no alignment.
      std::memcpy(&bits, pixel, sizeof bits);
      const unsigned alpha = bits & 15u;
      const auto channel = [&](int shift) { return scaled(bits >> shift & 15u, alpha, 15); };
      bits = pack4444(channel(12), channel(8), channel(4), alpha);
      std::memcpy(pixel, &bits, sizeof bits);
    }
  }
}

// Works front to back in one buffer: a target pixel is shorter than four bytes, so a write never
// reaches a source pixel that is still to be read. An unsupported target leaves the image
// unchanged.
void Image::convertTo(PixelFormat target) {
  const auto stride = static_cast<std::size_t>(bytesPerPixel(target));
  if (stride == 0 || target == format) return;

  const std::size_t count = pixels.size() / 4;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* in = &pixels[i * 4];
    if (target == PixelFormat::RGB888) {
      // Source and target overlap: pixel 1 moves from bytes 4-6 to bytes 3-5, which `memcpy` does
      // not allow.
      std::memmove(&pixels[i * stride], in, stride);
      continue;
    }
    // Keeps the top bits of each channel: 255, 128, 0 becomes 31, 32, 0 in RGB565, or 0xFC00.
    const std::uint16_t bits = target == PixelFormat::RGB565
                                   ? static_cast<std::uint16_t>((in[0] >> 3) << 11 | (in[1] >> 2) << 5 | in[2] >> 3)
                                   : pack4444(in[0] >> 4, in[1] >> 4, in[2] >> 4, in[3] >> 4);
    std::memcpy(&pixels[i * stride], &bits, stride);
  }
  pixels.resize(count * stride);
  format = target;
}

namespace {

/// Whether the chunks run from the signature to an end chunk that closes the file. The size alone is read from the
/// first chunk, so without this a file that is cut off would pass until it is drawn.
bool isWholePng(std::string_view bytes) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kFraming = 12;  // length, type and check sum
  // Each step below keeps `at` within the bytes, so that what is left after it never wraps round.
  if (bytes.size() < kSignature) return false;
  std::size_t at = kSignature;
  while (bytes.size() - at >= kFraming) {
    std::uint32_t length = 0;
    // The length is big-endian: bytes 0, 0, 1, 44 give 300.
    for (std::size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    if (length > bytes.size() - at - kFraming) return false;
    const bool last = bytes.substr(at + 4, 4) == "IEND";
    at += kFraming + length;
    // Bytes after the end chunk make the file fail too.
    if (last) return at == bytes.size();
  }
  return false;
}

}  // namespace

std::optional<Image> decodePng(std::string_view bytes, bool sizeOnly) {
  if (!isWholePng(bytes)) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;

  Image image;
  // Checked before the pixels are allocated, so a header with huge sides costs no memory for them.
  bool good = png.width <= Image::kMaxSide && png.height <= Image::kMaxSide;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  if (good && !sizeOnly) {
    // Set before the size is computed, since `PNG_IMAGE_SIZE` depends on the format.
    png.format = PNG_FORMAT_RGBA;
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    good = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
  }
  // With `sizeOnly` or an oversized image the read was never finished, so libpng still holds its
  // state.
  png_image_free(&png);
  return good ? std::optional(std::move(image)) : std::nullopt;
}

std::string encodePng(const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;

  // An upper bound for the buffer; the write replaces `size` with the length used, and the text is
  // then trimmed to it.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  const bool good = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr);
  bytes.resize(good ? size : 0);
  return bytes;
}

}  // namespace engine
