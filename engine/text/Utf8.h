#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Each byte that is no part of a valid sequence counts as one character, U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::size_t utf8Length(std::string_view text);
/// The first `characters` characters.
std::string_view utf8Prefix(std::string_view text, std::size_t characters);

}  // namespace engine
