#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Room for the text of `byteCount` bytes and a terminating zero.
constexpr std::size_t EncodeLengthBase32(std::size_t byteCount) { return (byteCount * 8 + 4) / 5 + 1; }

/// The number of whole bytes that `characterCount` characters carry.
constexpr std::size_t DecodeLengthBase32(std::size_t characterCount) { return characterCount * 5 / 8; }

/// RFC 4648 Base32 without fill characters, so that the text needs no percent-encoding.
std::string EncodeBase32(std::string_view bytes);

/// Accepts either case and skips whatever is not in the alphabet; a zero byte ends the text. Never fails.
std::string DecodeBase32(std::string_view text);
