#pragma once

#include <string>
#include <string_view>

/// RFC 4648 Base64, in lines of 76 characters.
class Base64 {
 public:
  /// Every full line ends in CR LF, the last one included.
  static std::string Encode(std::string_view bytes);

  /// Skips line breaks between groups and reads any other foreign character as "A". A group that the end of the text
  /// cuts short is read as if it had its fill characters. Never fails.
  static std::string Decode(std::string_view text);
};
