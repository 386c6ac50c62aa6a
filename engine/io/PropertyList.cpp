/*
 * Parses XML property lists into Values and looks them up by key. readValue calls itself for
 * nested containers, and one bad element fails the whole list. Dictionary keeps its entries in the
 * order of setting, with a sorted index beside them for binary search.
 */
#include "engine/io/PropertyList.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 32;

std::optional<Value> readValue(pugi::xml_node element, int depth) {
  const std::string_view kind = element.name();
  // A missing node has an empty name, so a document without plist or dict ends here. The depth
  // limit bounds the recursion; the root counts as 0.
  if (kind.empty() || depth > kMaxDepth) return std::nullopt;
  if (kind == "true" || kind == "false") return std::string(kind == "true" ? "1" : "0");
  if (kind != "dict" && kind != "array") return std::string(element.text().get());

  Dictionary dictionary;
  Array array;
  pugi::xml_node key;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    // In a dict the elements alternate between key and value, and a set key means that a value is
    // due. In an array key stays null, so each value is appended.
    if (kind == "dict" && !key) {
      key = child;
      if (std::string_view(key.name()) != "key") return std::nullopt;
      continue;
    }
    std::optional<Value> value = readValue(child, depth + 1);
    if (!value) return std::nullopt;
    key ? dictionary.set(key.text().get(), std::move(*value)) : array.push_back(std::move(*value));
    key = {};
  }
  return kind == "dict" ? Value(std::move(dictionary)) : Value(std::move(array));
}

}  // namespace

std::vector<std::uint32_t>::const_iterator Dictionary::placeOf(std::string_view key) const {
  // byKey_ holds positions, so each is looked up in entries_ for the comparison. The result may be
  // the place of a greater key or the end, which callers have to check.
  return std::ranges::lower_bound(byKey_, key, {}, [&](std::uint32_t i) { return std::string_view(entries_[i].key); });
}

const Value* Dictionary::find(std::string_view key) const {
  const auto place = placeOf(key);
  return place != byKey_.end() && entries_[*place].key == key ? &entries_[*place].value : nullptr;
}

const std::string& Dictionary::text(std::string_view key) const {
  // The result is a reference, so a miss needs an object that outlives the call; this one is never
  // freed.
  static const auto* none = new std::string;
  const Value* value = find(key);
  return value && value->as<std::string>() ? *value->as<std::string>() : *none;
}

const Dictionary& Dictionary::dictionary(std::string_view key) const {
  static const auto* none = new Dictionary;
  const Value* value = find(key);
  return value && value->as<Dictionary>() ? *value->as<Dictionary>() : *none;
}

void Dictionary::set(std::string key, Value value) {
  const auto place = placeOf(key);
  if (place != byKey_.end() && entries_[*place].key == key) {
    entries_[*place].value = std::move(value);
    return;
  }
  // The size before push_back is the new entry's index. Setting "b" and then "a" leaves entries_
  // as b, a and byKey_ as 1, 0.
  byKey_.insert(place, static_cast<std::uint32_t>(entries_.size()));
  entries_.push_back({std::move(key), std::move(value)});
}

// Entry is still incomplete inside the class, and the vector's members need it complete.
bool Dictionary::empty() const { return entries_.empty(); }

std::optional<Dictionary> parsePropertyList(std::string_view xml) {
  pugi::xml_document document;
  // The extra flag keeps a text of spaces alone, as in <string> </string>, which the default would
  // drop.
  if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) return {};
  std::optional<Value> root = readValue(document.child("plist").child("dict"), 0);
  return root ? std::optional(std::get<Dictionary>(std::move(*root))) : std::nullopt;
}

Dictionary loadPropertyList(const std::string& name) {
  // An unreadable file becomes empty text, which is no list, so missing and broken files share one
  // log line.
  std::optional<Dictionary> list = parsePropertyList(files().read(name).value_or(""));
  if (!list) logMissing("property list", name);
  return list ? std::move(*list) : Dictionary();
}

}  // namespace engine
