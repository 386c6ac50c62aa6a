/*
 * Converts between bytes and Base32 by shifting input into the low end of a 32-bit word and taking
 * output from above the `pending` bits not yet used. Used bits stay higher up until they are
 * shifted out; the mask or the cast to a byte drops them.
 */
#include "Utils/codec/Base32.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr int kBitsPerCharacter = 5;
constexpr int kBitsPerByte = 8;
constexpr uint32_t kCharacterMask = (1U << kBitsPerCharacter) - 1;

std::optional<uint32_t> valueOf(char character) {
  if (character >= 'A' && character <= 'Z') return character - 'A';
  if (character >= 'a' && character <= 'z') return character - 'a';
  if (character >= '2' && character <= '7') return character - '2' + 26;
  return std::nullopt;
}

}  // namespace

std::string EncodeBase32(std::string_view bytes) {
  std::string text;
  text.reserve(EncodeLengthBase32(bytes.size()));
  uint32_t bits = 0;
  int pending = 0;
  for (const char byte : bytes) {
    bits = bits << kBitsPerByte | static_cast<uint8_t>(byte);
    pending += kBitsPerByte;
    while (pending >= kBitsPerCharacter) {
      pending -= kBitsPerCharacter;
      text += kAlphabet[bits >> pending & kCharacterMask];
    }
  }
  // Pads the last bits with zeros on the right: "f" is 01100 110, which gives "M", then 11000 and
  // so "Y".
  if (pending > 0) text += kAlphabet[bits << (kBitsPerCharacter - pending) & kCharacterMask];
  return text;
}

std::string DecodeBase32(std::string_view text) {
  std::string bytes;
  bytes.reserve(DecodeLengthBase32(text.size()));
  uint32_t bits = 0;
  int pending = 0;
  for (const char character : text.substr(0, text.find('\0'))) {
    const auto value = valueOf(character);
    if (!value) continue;
    bits = bits << kBitsPerCharacter | *value;
    pending += kBitsPerCharacter;
    if (pending >= kBitsPerByte) {
      pending -= kBitsPerByte;
      // Fewer than 8 bits left at the end are dropped: "MY" carries 10 bits and yields one byte.
      bytes += static_cast<char>(bits >> pending);
    }
  }
  return bytes;
}
