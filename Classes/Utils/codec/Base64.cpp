/*
 * Converts between groups of three bytes and groups of four characters, each by way of a 24-bit
 * number whose top bits belong to the first item. Encode() also breaks lines, and Decode() drops
 * those breaks before it cuts the next group.
 */
#include "Utils/codec/Base64.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupCharacters = 4;
// 57 bytes are 19 groups, so a line has 76 characters.
constexpr std::size_t kBytesPerLine = 57;

constexpr auto kValues = [] {
  std::array<uint8_t, 256> values{};
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
  return values;
}();

void encodeGroup(std::string_view group, std::string& text) {
  uint32_t bits = 0;
  for (std::size_t i = 0; i < group.size(); ++i) bits |= uint32_t{static_cast<uint8_t>(group[i])} << (16 - 8 * i);
  for (std::size_t i = 0; i < kGroupCharacters; ++i) {
    // A group of n bytes needs n + 1 characters: one byte gives two characters and two fills.
    text += i <= group.size() ? kAlphabet[bits >> (18 - 6 * i) & 0x3F] : kFill;
  }
}

void decodeGroup(std::string_view group, std::string& bytes) {
  uint32_t bits = 0;
  for (std::size_t i = 0; i < group.size(); ++i)
    bits |= uint32_t{kValues[static_cast<uint8_t>(group[i])]} << (18 - 6 * i);
  for (std::size_t i = 1; i < group.size(); ++i) {
    // A byte needs two characters, so a fill at index 1 merely counts as zero, while one at index
    // 2 or 3 ends the bytes.
    if (i > 1 && group[i] == kFill) break;
    bytes += static_cast<char>(bits >> (24 - 8 * i));
  }
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += kGroupBytes) {
    const std::string_view group = bytes.substr(at, kGroupBytes);
    encodeGroup(group, text);
    if ((at + group.size()) % kBytesPerLine == 0) text += "\r\n";
  }
  return text;
}

std::string Base64::Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / kGroupCharacters * kGroupBytes);
  while (!text.empty()) {
    // Breaks are recognised only here, at the start of a group.
    if (text.front() == '\r' || text.front() == '\n') {
      text.remove_prefix(1);
      continue;
    }
    const std::string_view group = text.substr(0, kGroupCharacters);
    decodeGroup(group, bytes);
    text.remove_prefix(group.size());
  }
  return bytes;
}
