/*
 * Looks up texts by key in one shared dictionary, which is loaded when the first lookup creates
 * the singleton.
 */
#include "nimbo/ViewString.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace nimbo {

ViewString* ViewString::getSingleton() {
  static engine::Singleton<ViewString> instance;
  return &instance.get([] { return new ViewString; });
}

std::string ViewString::getValue(std::string_view key) {
  const engine::Value* entry = getValueDict(key);
  const std::string* text = entry != nullptr ? entry->as<std::string>() : nullptr;
  if (text == nullptr) {
    engine::logMissing("text", key);
    return {};
  }
  return replace(*text, "\\n", "\n");
}

const engine::Value* ViewString::getValueDict(std::string_view key) { return getSingleton()->texts_.find(key); }

std::string replace(std::string_view text, std::string_view pattern, std::string_view replacement) {
  std::string result;
  // An empty pattern would be found at the front for ever, so it leaves the text unchanged.
  // Matches don't overlap: replacing "aa" by "b" in "aaa" gives "ba".
  for (std::size_t at; !pattern.empty() && (at = text.find(pattern)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(replacement);
    text.remove_prefix(at + pattern.size());
  }
  return result.append(text);
}

}  // namespace nimbo
