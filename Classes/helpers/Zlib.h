#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The bytes as a zlib stream.
std::string zlibPack(std::string_view bytes);

/// Nothing when the zlib stream is damaged, is cut short or unpacks to more than `maxSize` bytes.
std::optional<std::string> zlibUnpack(std::string_view stream, std::size_t maxSize);
