/*
 * Translates jsoncpp values into the engine's dictionaries and arrays, and offers URL and
 * hexadecimal helpers. toEngineValue and the two container functions call each other, so nested
 * containers are followed down; whatever is not a container arrives as text, 12 as "12" and true
 * as "true".
 */
#include "Utils/network/http/Conversions.h"

#include <charconv>

#include "Utils/codec/Url.h"
#include "engine/core/Log.h"
#include "helpers/Json.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

engine::Value toEngineValue(const Json::Value& value) {
  if (value.isObject()) {
    engine::Dictionary dictionary;
    JsonValueToDictionary(value, dictionary);
    return dictionary;
  }
  if (value.isArray()) {
    engine::Array array;
    JsonArrayToArray(value, array);
    return array;
  }
  return JsonValueToString(value);
}

}  // namespace

std::string JsonValueToString(const Json::Value& value) {
  std::string text = kesh::writeJson(value);
  text.pop_back();  // The writer's line feed.
  // Cuts off the quotes but not the escapes: a"b is written as "a\"b" and returned as a\"b.
  return value.isString() ? text.substr(1, text.size() - 2) : text;
}

void JsonValueToDictionary(const Json::Value& object, engine::Dictionary& dictionary) {
  // Silent, unlike the wrong kind in JsonArrayToArray: the dictionary just stays as it was.
  if (!object.isObject()) return;
  for (const std::string& name : object.getMemberNames()) dictionary.set(name, toEngineValue(object[name]));
}

void JsonArrayToArray(const Json::Value& array, engine::Array& out) {
  if (!array.isArray()) {
    engine::log("Error: Json type error!");
    engine::logAssertion(__FILE__, __func__, __LINE__);
    return;
  }
  for (const Json::Value& element : array) out.push_back(toEngineValue(element));
}

std::string encodeURL(std::string_view text) { return kesh::UrlEncode(text); }

std::string decodeUrl(std::string_view text) { return kesh::UrlDecode(text); }

// The remainder keeps the index in range: 17 gives '1'.
char toHex(unsigned char value) { return kHexDigits[value % kHexDigits.size()]; }

unsigned char fromHex(char digit) {
  // from_chars leaves this 0 in place when the character is no digit.
  unsigned char value = 0;
  std::from_chars(&digit, &digit + 1, value, kHexDigits.size());
  return value;
}
