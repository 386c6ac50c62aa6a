#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "builder/core/Source.h"

namespace content {

/// Texts by key, from files of "key = text" lines. "#" starts a comment line, "[name]" starts a nested dictionary that
/// runs to the end of its file, and double quotes around a text keep the blanks at its ends.
class TextSource {
 public:
  struct Entry {
    std::string key;
    std::string text;
    Location where;
  };

  /// Every ".txt" file of a folder.
  static TextSource readFolder(const std::filesystem::path& folder);

  /// Throws on a line that is none of the above. Two forms may both define a text that they share; when the wordings
  /// differ, the first stays and a warning names both places.
  void read(const std::filesystem::path& file);
  void add(std::string_view dictionary, Entry entry);

  /// Null when the dictionary, by default the root, has no such key.
  const Entry* find(std::string_view key, std::string_view dictionary = {}) const;
  std::vector<std::string> dictionaryNames() const;

  std::string toPropertyList() const;

 private:
  struct Dictionary {
    std::string name;
    std::vector<Entry> entries;
  };

  std::vector<Dictionary> dictionaries_{1};  ///< The root comes first, and has no name.
};

std::string_view trim(std::string_view text);
std::string escapeXml(std::string_view text);

/// The files of a folder that have an extension such as ".txt", in the order of their names.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder, std::string_view extension);

}  // namespace content
