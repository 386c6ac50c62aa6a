#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextLine {
  std::u32string characters;
  float width = 0;

  /// Where the line starts in a block of this width.
  float indent(float blockWidth, TextAlign align) const;
};

/// Breaks at line feeds and, with a width above 0, between words; a word that is too long is broken anywhere.
/// There is always at least one line.
std::vector<TextLine> breakLines(std::string_view text, float width, const std::function<float(char32_t)>& advanceOf);

float widthOf(const std::vector<TextLine>& lines);

}  // namespace engine
