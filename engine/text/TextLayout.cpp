/*
 * Breaks text into measured lines in one pass, taking each character's width from the caller, so
 * it needs no knowledge of fonts. The last line in the list is the one being filled, and its width
 * is kept in step with its characters.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

float TextLine::indent(float blockWidth, TextAlign align) const {
  if (align == TextAlign::Left) return 0;
  return (blockWidth - width) * (align == TextAlign::Center ? 0.5f : 1.0f);
}

std::vector<TextLine> breakLines(std::string_view text, float width, const std::function<float(char32_t)>& advanceOf) {
  const auto measured = [&](std::u32string characters) {
    TextLine line{std::move(characters)};
    for (const char32_t character : line.characters) line.width += advanceOf(character);
    return line;
  };

  std::vector<TextLine> lines(1);
  for (const char32_t character : decodeUtf8(text)) {
    if (character == U'\n') lines.emplace_back();
    // A line feed has opened its line above and is dropped here with the other control characters.
    if (character < U' ') continue;

    const float advance = advanceOf(character);
    const std::u32string& current = lines.back().characters;
    // A space may hang over the edge, and an empty line takes any character, however wide.
    if (width > 0 && character != U' ' && !current.empty() && lines.back().width + advance > width) {
      const std::size_t blank = current.rfind(U' ');
      std::u32string carried;
      if (blank != std::u32string::npos) {
        // Copied out before the line it refers to is replaced. With room for 5 equal characters,
        // adding "e" to "ab cd" leaves "ab" and carries "cd", which then grows to "cde".
        carried = current.substr(blank + 1);
        lines.back() = measured(current.substr(0, blank));
      }
      lines.push_back(measured(std::move(carried)));
    }
    lines.back().characters += character;
    lines.back().width += advance;
  }
  return lines;
}

float widthOf(const std::vector<TextLine>& lines) {
  // Needs at least one line, as the maximum is dereferenced unchecked.
  return std::ranges::max_element(lines, {}, &TextLine::width)->width;
}

}  // namespace engine
