#include "engine/text/TrueType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr char kDefaultFont[] = "Font/default.ttf";
constexpr float kSubpixels = 64;  // FreeType counts in 1/64 pixel.
constexpr float kMaxSide = 2048;
constexpr float kMaxFontSize = 256;
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

/// Whether every table that the font's directory lists lies inside the file. FreeType reads tables only when it needs
/// them, so a font that is cut off opens, and its glyphs fail later.
bool holdsItsTables(std::string_view font) {
  constexpr std::size_t kDirectory = 12;
  constexpr std::size_t kRecord = 16;
  if (font.size() < kDirectory) return false;
  const std::size_t tables = bigEndian(font, 4, 2);
  if (font.size() < kDirectory + tables * kRecord) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = kDirectory + i * kRecord;
    const std::uint64_t end = std::uint64_t{bigEndian(font, record + 8, 4)} + bigEndian(font, record + 12, 4);
    if (end > font.size()) return false;
  }
  return true;
}

/// Opened once and kept; null when the file is no font or is cut off, which is said once.
FT_Face openFace(const std::string& file) {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  static auto* faces = new std::map<std::string, FT_Face>;

  const auto [entry, isNew] = faces->try_emplace(files().fullPath(file), nullptr);
  if (isNew && (!holdsItsTables(files().read(file).value_or("")) ||
                FT_New_Face(library, entry->first.c_str(), 0, &entry->second) != 0)) {
    entry->second = nullptr;
    // Not a miss: the default font answers for it. But a damaged install should say why its text looks different.
    if (file != kDefaultFont) log("the font %s cannot be read; the default font stands in", file.c_str());
  }
  return entry->second;
}

FT_Face faceFor(const std::string& font) {
  FT_Face face = font.empty() ? nullptr : openFace(font);
  if (!face) face = openFace(kDefaultFont);
  if (!face) logMissing("font", font.empty() ? kDefaultFont : font);
  return face;
}

/// Within 1 and the limit; also for what is not a number.
float bounded(float value, float limit) { return value >= 1 ? std::min(value, limit) : 1; }

float fromSubpixels(FT_Pos value) { return static_cast<float>(value) / kSubpixels; }

void stamp(Image& image, const FT_Bitmap& glyph, int left, int top) {
  const int rows = std::min(static_cast<int>(glyph.rows), image.height - top);
  const int columns = std::min(static_cast<int>(glyph.width), image.width - left);
  for (int y = std::max(0, -top); y < rows; ++y) {
    for (int x = std::max(0, -left); x < columns; ++x) {
      std::uint8_t& alpha = image.pixels[(static_cast<std::size_t>(top + y) * image.width + left + x) * 4 + 3];
      alpha = std::max(alpha, glyph.buffer[y * glyph.pitch + x]);
    }
  }
}

}  // namespace

std::optional<Image> renderText(const TrueTypeText& text, bool sizeOnly) {
  const FT_Face face = faceFor(text.font);
  if (!face) return std::nullopt;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(bounded(text.size, kMaxFontSize)));
  const float lineHeight = fromSubpixels(face->size->metrics.height);

  const auto advanceOf = [&](char32_t character) {
    return FT_Load_Char(face, character, kLoadFlags) == 0 ? fromSubpixels(face->glyph->advance.x) : 0;
  };
  const std::vector<TextLine> lines = breakLines(text.text, text.dimensions.width, advanceOf);
  const auto side = [](float fixed, float needed) {
    return static_cast<int>(std::ceil(bounded(fixed > 0 ? fixed : needed, kMaxSide)));
  };

  Image image;
  image.width = side(text.dimensions.width, widthOf(lines));
  image.height = side(text.dimensions.height, lineHeight * static_cast<float>(lines.size()));
  if (sizeOnly) return image;

  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 0;

  // Most of the gap between lines goes above them, as the accent of a capital reaches over the ascender. A box lower
  // than one line shows the middle of it.
  constexpr float kGapAbove = 0.75f;
  const float ascender = fromSubpixels(face->size->metrics.ascender);
  const float gap = lineHeight - ascender + fromSubpixels(face->size->metrics.descender);
  const float cut = std::max(0.0f, lineHeight - static_cast<float>(image.height));
  float baseline = std::round(ascender + gap * kGapAbove - cut / 2);
  for (const TextLine& line : lines) {
    float pen = line.indent(static_cast<float>(image.width), text.align);
    for (const char32_t character : line.characters) {
      if (FT_Load_Char(face, character, kLoadFlags | FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot glyph = face->glyph;
      stamp(image, glyph->bitmap, static_cast<int>(pen) + glyph->bitmap_left,
            static_cast<int>(baseline) - glyph->bitmap_top);
      pen += fromSubpixels(glyph->advance.x);
    }
    baseline += lineHeight;
    if (baseline > static_cast<float>(image.height)) break;  // Only the tops of its letters would show.
  }
  return image;
}

float defaultLineSpacing() {
  const FT_Face face = faceFor("");
  return face && face->units_per_EM > 0 ? static_cast<float>(face->height) / static_cast<float>(face->units_per_EM) : 1;
}

}  // namespace engine
