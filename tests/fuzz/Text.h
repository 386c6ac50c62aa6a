#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(std::span<const std::string> pieces, std::string_view separator);

/// Takes the first word, and the blank after it, off the line.
std::string takeWord(std::string_view& line);
int takeNumber(std::string_view& line);

/// A battle record travels as Base32 of zlib, which no mutation survives. An input therefore spells it out as its
/// 32-bit integers, "<1 2 3>", and this packs each such list in the text.
std::string packRecords(std::string_view text);
/// The spelled-out form of a packed record.
std::string spellRecord(std::string_view packed);

}  // namespace fuzz
