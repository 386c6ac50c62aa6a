/*
 * Turns text into its percent-encoded form and back, byte by byte, so that UrlDecode undoes
 * UrlEncode.
 */
#include "Utils/codec/Url.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace kesh {
namespace {

constexpr bool isLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::optional<char> leadingHexByte(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  uint8_t byte = 0;
  const char* const end = text.data() + 2;
  // from_chars accepts no sign or prefix here, so reaching the end proves two digits: "4G" stops
  // at the G.
  if (std::from_chars(text.data(), end, byte, 16).ptr != end) return std::nullopt;
  return static_cast<char>(byte);
}

}  // namespace

std::string UrlEncode(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char character : text) {
    if (isLetterOrDigit(character)) {
      encoded += character;
    } else {
      // Unsigned, so that bytes from 0x80 up give an index from 0 to 15: 0xE9 becomes "%E9".
      const auto byte = static_cast<uint8_t>(character);
      encoded += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
  }
  return encoded;
}

std::string UrlDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      decoded += text[at] == '+' ? ' ' : text[at];
    } else if (const auto byte = leadingHexByte(text.substr(at + 1))) {
      decoded += *byte;
      // With the loop's own step this passes all three characters; after a dropped "%" the next
      // character is read as text.
      at += 2;
    }
  }
  return decoded;
}

}  // namespace kesh
