/*
 * Wraps jsoncpp so that malformed input and unexpected kinds yield defaults. Lookups return
 * references, either into the caller's document or to a shared static value, so a result from a
 * document must not outlive it.
 */
#include "helpers/Json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "helpers/TextHelpers.h"

namespace kesh {
namespace {

constexpr int kMaxNesting = 64;

const Json::Value* findMember(const Json::Value& object, std::string_view key) {
  // The kind is checked first because jsoncpp's find throws on, say, an array.
  return object.isObject() ? object.find(key.data(), key.data() + key.size()) : nullptr;
}

}  // namespace

std::optional<Json::Value> parseJson(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Beyond this depth the reader throws instead of returning false, hence the catch below.
  builder["stackLimit"] = kMaxNesting;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  try {
    Json::Value root;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, nullptr)) return std::nullopt;
    return root;
  } catch (const Json::Exception&) {
    return std::nullopt;
  }
}

std::string writeJson(const Json::Value& value) { return Json::FastWriter().write(value); }

const Json::Value& getMember(const Json::Value& object, std::string_view key) {
  const Json::Value* member = findMember(object, key);
  return member != nullptr ? *member : Json::Value::nullSingleton();
}

// A member whose value is null counts as present, which getMember alone can't tell from a missing
// one.
bool hasMember(const Json::Value& object, std::string_view key) { return findMember(object, key) != nullptr; }

const Json::Value& getElement(const Json::Value& array, int index) {
  // Only the lower bound needs a check; jsoncpp answers a const index past the end with null.
  return array.isArray() && index >= 0 ? array[index] : Json::Value::nullSingleton();
}

const Json::Value& getAsArray(const Json::Value& value) {
  // Static, because callers receive a reference to it.
  static const Json::Value kEmpty(Json::arrayValue);
  return value.isArray() ? value : kEmpty;
}

int32_t getAsInt(const Json::Value& value) {
  if (value.isString()) return parseInt(value.asString());
  // isInt alone would also accept a real number such as 5.0.
  const bool whole = value.type() == Json::intValue || value.type() == Json::uintValue;
  return whole && value.isInt() ? value.asInt() : 0;
}

// A number inside a text is not parsed here, unlike in getAsInt: "12" gives 0.
double getAsDouble(const Json::Value& value) { return value.isNumeric() ? value.asDouble() : 0; }

std::string getAsString(const Json::Value& value) {
  return value.isArray() || value.isObject() ? std::string() : value.asString();
}

}  // namespace kesh
