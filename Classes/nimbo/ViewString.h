#pragma once

#include <string>
#include <string_view>

#include "engine/io/PropertyList.h"

namespace nimbo {

/// The localised texts of "strings.plist", read once on first use.
class ViewString {
 public:
  static ViewString* getSingleton();

  /// The text of a key, with each backslash-n as a line feed. Empty when the key is missing or holds no text.
  static std::string getValue(std::string_view key);
  /// The entry of a key as it is, such as a nested dictionary; null when the key is missing.
  static const engine::Value* getValueDict(std::string_view key);

 private:
  ViewString() = default;

  const engine::Dictionary texts_ = engine::loadPropertyList("strings.plist");
};

/// `text` with every `pattern` replaced, from left to right. A replacement is not searched again.
std::string replace(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace nimbo
