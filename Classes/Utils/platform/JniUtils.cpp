/*
 * Flattens a dictionary into key and text pairs for the platform layer, one pair per entry.
 */
#include "Utils/platform/JniUtils.h"

namespace {

// The number 12 becomes "12"; a value of none of the tested types gives "Unknown Object".
std::string textOf(const engine::Value& value) {
  if (const auto* text = value.as<std::string>()) return *text;
  if (const auto* number = value.as<int32_t>()) return std::to_string(*number);
  if (value.as<engine::Dictionary>()) return "Dictionary";
  return value.as<engine::Array>() ? "Array" : "Unknown Object";
}

}  // namespace

engine::TextMap JniUtils::toTextMap(const engine::Dictionary* dictionary) {
  engine::TextMap map;
  if (!dictionary) return map;
  for (const auto& [key, value] : dictionary->entries()) map.emplace_back(key, textOf(value));
  return map;
}
