#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// All JSON from outside is parsed and read through these. jsoncpp's own accessors throw on a value of the wrong kind;
/// these answer with null, zero or the empty text.
namespace kesh {

/// Nothing for a text that is malformed or nested too deeply. Comments are allowed.
std::optional<Json::Value> parseJson(std::string_view text);

/// One compact line that ends in a line feed.
std::string writeJson(const Json::Value& value);

/// The null value when `object` is no object or lacks the member.
const Json::Value& getMember(const Json::Value& object, std::string_view key);
bool hasMember(const Json::Value& object, std::string_view key);

/// The null value when `array` is no array or too short.
const Json::Value& getElement(const Json::Value& array, int index);

/// The value itself when it is an array, otherwise an empty one: `for (const auto& row : getAsArray(value))`.
const Json::Value& getAsArray(const Json::Value& value);

/// A 32-bit integer, or the number that a text starts with. Anything else is 0: 5.0, true and 3000000000 too.
int32_t getAsInt(const Json::Value& value);
/// Any number, or 0.
double getAsDouble(const Json::Value& value);
/// A text as it is, a number or truth value as written; empty for null, arrays and objects.
std::string getAsString(const Json::Value& value);

inline int32_t getInt(const Json::Value& object, std::string_view key) { return getAsInt(getMember(object, key)); }
inline std::string getString(const Json::Value& object, std::string_view key) {
  return getAsString(getMember(object, key));
}
inline const Json::Value& getArray(const Json::Value& object, std::string_view key) {
  return getAsArray(getMember(object, key));
}

}  // namespace kesh
