#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct TrueTypeText {
  std::string text;
  std::string font;  ///< A file of the app; any other name stands for the default font.
  float size = 0;
  Size dimensions;  ///< A side of 0 is left to the text.
  TextAlign align = TextAlign::Left;
};

/// White letters on a transparent ground, at least one pixel wide and one line high. With `sizeOnly` the pixels stay
/// empty. Nothing, and logged, when not even the default font can be read.
std::optional<Image> renderText(const TrueTypeText& text, bool sizeOnly);

/// A line's height in the default font, as a multiple of the font size.
float defaultLineSpacing();

}  // namespace engine
