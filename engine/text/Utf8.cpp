/*
 * Decodes UTF-8 through a single routine that decoding, counting and cutting share, so all three
 * agree on what one character is.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Takes one character off the front of a text that is not empty.
char32_t takeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;

  // A stray continuation byte also lands on 1 here and is refused by the next line.
  const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead > 0xF4 || text.size() < following) return kReplacement;
  // Keeps the payload bits of the lead byte: for C3 A9 the mask is 0x1F, leaving 3, and the loop
  // makes it 0xE9.
  char32_t character = lead & (0x3Fu >> following);
  for (const char byte : text.substr(0, following)) {
    // Only the lead byte has been removed by now, so the bytes after it are read afresh.
    if ((byte & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (byte & 0x3F);
  }

  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  // Refuses overlong forms too: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (character < kSmallest[following] || character > 0x10FFFF || surrogate) return kReplacement;
  text.remove_prefix(following);
  return character;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += takeCharacter(text);
  return characters;
}

std::size_t utf8Length(std::string_view text) { return decodeUtf8(text).size(); }

std::string_view utf8Prefix(std::string_view text, std::size_t characters) {
  std::string_view rest = text;
  for (; characters > 0 && !rest.empty(); --characters) takeCharacter(rest);
  // The rest is always a tail of the text, so the difference in size is the number of bytes taken.
  return text.substr(0, text.size() - rest.size());
}

}  // namespace engine
