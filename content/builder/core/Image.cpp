/*
 * Converts, crops, greys, blurs and encodes images. A pixel packs alpha, red, green and blue from
 * the top byte down, with the colours already multiplied by alpha; `get` and `set` translate to
 * and from straight colours, `blurred` works on the packed channels, and `toPng` goes through
 * `toRgba`, which divides the alpha out again.
 */
#include "builder/core/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {

uint32_t toByte(float channel) { return static_cast<uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

void blurLine(float* values, int count, int stride, int radius, std::vector<float>& line) {
  // A copy with the edge values repeated on both sides, needed because `values` is overwritten;
  // the extra 1 is for the last step of the sum, which reads one past the final window.
  line.resize(count + 2 * radius + 1);
  for (int i = 0; i < std::ssize(line); ++i) line[i] = values[std::clamp(i - radius, 0, count - 1) * stride];
  const int window = 2 * radius + 1;
  double sum = 0;
  for (int i = 0; i < window; ++i) sum += line[i];
  for (int i = 0; i < count; ++i) {
    values[i * stride] = static_cast<float>(sum / window);
    // Sliding the window costs the same for any radius.
    sum += line[i + window] - line[i];
  }
}

}  // namespace

Color Image::get(int x, int y) const {
  const uint32_t pixel = at(x, y);
  const float alpha = pixel >> 24;
  // Avoids dividing by 0; a clear pixel has no colour left to recover.
  if (alpha == 0) return {};
  return {(pixel >> 16 & 0xff) / alpha, (pixel >> 8 & 0xff) / alpha, (pixel & 0xff) / alpha, alpha / 255};
}

void Image::set(int x, int y, Color color) {
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  const auto channel = [alpha](float value) { return toByte(std::min(value, 1.0f) * alpha); };
  at(x, y) = toByte(alpha) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

Box Image::visibleBox() const {
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (at(x, y) >> 24 == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  // An image with nothing visible still gets a box of one pixel, so the size is not 0.
  return right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
}

// The box must lie inside the image, as its rows are copied straight from there.
Image Image::cropped(Box box) const {
  Image part(box.width, box.height);
  for (int y = 0; y < box.height; ++y) std::copy_n(&pixels[(box.y + y) * width + box.x], box.width, &part.at(0, y));
  return part;
}

Image Image::greyed(float brightness) const {
  Image grey(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color color = get(x, y);
      const float level = (0.3f * color.r + 0.59f * color.g + 0.11f * color.b) * brightness;
      grey.set(x, y, {level, level, level, color.a});
    }
  }
  return grey;
}

Image Image::blurred(int radius) const {
  Image soft(width, height);
  std::vector<float> channel(pixels.size());
  for (const int shift : {0, 8, 16, 24}) {
    for (size_t i = 0; i < pixels.size(); ++i) channel[i] = pixels[i] >> shift & 0xff;
    // Two boxes make a tent, which has no visible corners.
    boxBlur(channel, width, height, (radius + 1) / 2);
    // The two radii add up to the whole: 5 splits into 3 and 2.
    boxBlur(channel, width, height, radius / 2);
    for (size_t i = 0; i < pixels.size(); ++i) soft.pixels[i] |= toByte(channel[i] / 255) << shift;
  }
  return soft;
}

std::string Image::toRgba() const {
  std::string bytes(pixels.size() * 4, '\0');
  char* out = bytes.data();
  for (const uint32_t pixel : pixels) {
    const uint32_t alpha = pixel >> 24;
    for (const int shift : {16, 8, 0}) {
      // Half the alpha is added to round: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
      // Alpha 0 and 255 need no division.
      const uint32_t channel = pixel >> shift & 0xff;
      *out++ = static_cast<char>(alpha % 255 == 0 ? channel : std::min(255u, (channel * 255 + alpha / 2) / alpha));
    }
    *out++ = static_cast<char>(alpha);
  }
  return bytes;
}

std::string Image::toPng() const {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = width;
  header.height = height;
  header.format = PNG_FORMAT_RGBA;
  header.flags = PNG_IMAGE_FLAG_FAST;
  // An upper bound; the write sets `size` to the real length, hence the `resize`.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&header, png.data(), &size, 0, toRgba().data(), 0, nullptr)) {
    throw std::runtime_error(std::string("cannot encode a PNG: ") + header.message);
  }
  png.resize(size);
  return png;
}

void boxBlur(std::vector<float>& grid, int width, int height, int radius) {
  std::vector<float> line;
  for (int y = 0; y < height; ++y) blurLine(&grid[y * width], width, 1, radius, line);
  // Columns are lines too, with a stride of one row, and run over the rows' result.
  for (int x = 0; x < width; ++x) blurLine(&grid[x], height, width, radius, line);
}

}  // namespace content
