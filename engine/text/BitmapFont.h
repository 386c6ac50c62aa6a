#pragma once

#include <string>
#include <unordered_map>

#include "engine/graphics/Texture.h"

namespace engine {

/// The glyphs of a ".fnt" file and the page that holds their pictures. All measures are in pixels of that page.
class BitmapFont {
 public:
  struct Glyph {
    Rect source;
    Point offset;  ///< From the pen at the top of the line, y down.
    float advance = 0;
  };

  /// Loaded once and kept. Null, and logged, when the file or its page is missing or broken.
  static const BitmapFont* named(const std::string& file);

  /// The question mark stands in for a character that the font lacks.
  const Glyph& glyph(char32_t character) const;

  float size = 0;
  float lineHeight = 0;
  RefPtr<Texture> page;

 private:
  bool load(const std::string& file);

  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
