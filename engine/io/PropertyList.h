#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct Value;
using Array = std::vector<Value>;

/// Values by key, in the order in which they were first set.
class Dictionary {
 public:
  struct Entry;

  /// Null when the key is missing.
  const Value* find(std::string_view key) const;
  /// The empty text when the key is missing or holds no text.
  const std::string& text(std::string_view key) const;
  /// An empty dictionary when the key is missing or holds none.
  const Dictionary& dictionary(std::string_view key) const;
  void set(std::string key, Value value);

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const;

 private:
  std::vector<std::uint32_t>::const_iterator placeOf(std::string_view key) const;

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> byKey_;  ///< Indexes of the entries, sorted by key.
};

/// A property list holds every scalar as its text; integers come only from code.
struct Value : std::variant<std::string, std::int32_t, Dictionary, Array> {
  using variant::variant;

  /// Null when it holds another kind.
  template <class T>
  const T* as() const {
    return std::get_if<T>(static_cast<const variant*>(this));
  }
};

struct Dictionary::Entry {
  std::string key;
  Value value;
};

/// The root dictionary of an XML property list; nothing when the text is none.
std::optional<Dictionary> parsePropertyList(std::string_view xml);
/// One of the app's files. A missing or broken one is logged and gives an empty dictionary.
Dictionary loadPropertyList(const std::string& name);

}  // namespace engine
