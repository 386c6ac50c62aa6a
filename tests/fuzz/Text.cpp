#include "fuzz/Text.h"

#include <algorithm>

#include "Utils/codec/Base32.h"
#include "Utils/codec/LittleEndian.h"
#include "helpers/TextHelpers.h"
#include "helpers/Zlib.h"

namespace fuzz {
namespace {

std::string_view takeUntil(std::string_view& text, std::string_view separator) {
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(piece.size() + separator.size(), text.size()));
  return piece;
}

}  // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  while (!text.empty()) pieces.emplace_back(takeUntil(text, separator));
  return pieces;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) text.append(&piece == pieces.data() ? "" : separator).append(piece);
  return text;
}

std::string takeWord(std::string_view& line) { return std::string(takeUntil(line, " ")); }

int takeNumber(std::string_view& line) { return parseInt(takeWord(line)); }

std::string packRecords(std::string_view text) {
  std::string packed(takeUntil(text, "<"));
  while (!text.empty()) {
    std::string bytes;
    for (std::string_view list = takeUntil(text, ">"); !list.empty();) appendLittleEndian(bytes, takeNumber(list));
    packed.append(EncodeBase32(zlibPack(bytes))).append(takeUntil(text, "<"));
  }
  return packed;
}

std::string spellRecord(std::string_view packed) {
  constexpr std::size_t kMaxBytes = 1 << 20;
  const std::string bytes = zlibUnpack(DecodeBase32(packed), kMaxBytes).value();
  std::vector<std::string> numbers;
  for (LittleEndianReader reader(bytes); reader.remaining() > 0;) numbers.push_back(std::to_string(reader.readInt()));
  return '<' + join(numbers, " ") + '>';
}

}  // namespace fuzz
