#pragma once

#include <cstddef>
#include <span>
#include <string_view>

class CNetData {
 public:
  /// Inflates an HTTP body in gzip or zlib form.
  /// Returns 0 and sets `outLength`, or -1 when the body is damaged, is cut short or does not fit.
  static int httpgzdecompress(std::string_view data, std::span<char> out, std::size_t& outLength);
};
