/*
 * Reads "key = text" files into an ordered list of dictionaries and writes them out as an XML
 * property list. Every line goes through add, which keeps keys unique within a dictionary by
 * letting the first text win, so the order in which files are read decides the result. The root
 * dictionary is there from the start and is never removed, and the functions that skip it or print
 * it apart rely on that. The helpers for trimming, escaping and listing files stand at the end.
 */
#include "builder/tables/TextSource.h"

#include <algorithm>
#include <iostream>
#include <span>

namespace content {
namespace {

// Removes just one outer pair, so quotes further inside stay. A lone quote character is shorter
// than a pair and is left as it is.
std::string_view unquote(std::string_view text) {
  const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  return quoted ? text.substr(1, text.size() - 2) : text;
}

std::string toXml(const std::vector<TextSource::Entry>& entries) {
  std::string xml;
  for (const auto& entry : entries) {
    xml += "<key>" + escapeXml(entry.key) + "</key><string>" + escapeXml(entry.text) + "</string>\n";
  }
  return xml;
}

}  // namespace

TextSource TextSource::readFolder(const std::filesystem::path& folder) {
  TextSource texts;
  for (const auto& file : filesIn(folder, ".txt")) texts.read(file);
  return texts;
}

// The current dictionary is a local variable, so each file begins in the root again, whatever the
// file before it ended with.
void TextSource::read(const std::filesystem::path& file) {
  Location where{file.string()};
  std::string dictionary;
  for (const std::string& wholeLine : split(readFile(file), '\n')) {
    // Counted before blank and comment lines are skipped, so that warnings and errors name the
    // true line of the file.
    ++where.line;
    const std::string_view line = trim(wholeLine);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[') && line.ends_with(']')) {
      // A line of "[]" gives an empty name, which leads back to the root.
      dictionary = line.substr(1, line.size() - 2);
      continue;
    }
    // The first equals sign divides the line, so a text may hold more of them: "a = b = c" gives
    // the key "a" and the text "b = c". As the line is already trimmed, a sign at position 0 means
    // that the key is empty.
    const std::size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos) throw SourceError(where, "expected \"key = text\"");
    add(dictionary,
        {std::string(trim(line.substr(0, equals))), std::string(unquote(trim(line.substr(equals + 1)))), where});
  }
}

void TextSource::add(std::string_view dictionary, Entry entry) {
  if (const Entry* first = find(entry.key, dictionary)) {
    if (first->text != entry.text) {
      std::cerr << entry.where.file << ':' << entry.where.line << ": warning: \"" << entry.key
                << "\" already has another text at " << first->where.file << ':' << first->where.line << '\n';
    }
    // Reached for an equal text as well, which is dropped without a word.
    return;
  }
  // An empty name finds the root. Other dictionaries are appended when their first entry arrives,
  // so one with a heading but no entries does not appear in the output.
  const auto found = std::ranges::find(dictionaries_, dictionary, &Dictionary::name);
  if (found != dictionaries_.end()) {
    found->entries.push_back(std::move(entry));
  } else {
    dictionaries_.push_back({std::string(dictionary), {std::move(entry)}});
  }
}

// The pointer leads into a vector, so a later add may leave it dangling.
const TextSource::Entry* TextSource::find(std::string_view key, std::string_view dictionary) const {
  const auto named = std::ranges::find(dictionaries_, dictionary, &Dictionary::name);
  if (named == dictionaries_.end()) return nullptr;
  const auto found = std::ranges::find(named->entries, key, &Entry::key);
  return found != named->entries.end() ? &*found : nullptr;
}

std::vector<std::string> TextSource::dictionaryNames() const {
  std::vector<std::string> names;
  for (const Dictionary& nested : std::span(dictionaries_).subspan(1)) names.push_back(nested.name);
  return names;
}

std::string TextSource::toPropertyList() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  xml += toXml(dictionaries_.front().entries);
  for (const Dictionary& nested : std::span(dictionaries_).subspan(1)) {
    xml += "<key>" + escapeXml(nested.name) + "</key><dict>\n" + toXml(nested.entries) + "</dict>\n";
  }
  return xml + "</dict>\n</plist>\n";
}

std::string_view trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  // In a text of blanks alone the search gives npos, which the minimum cuts down to the length,
  // leaving an empty view. The next line then adds 1 to npos, which wraps to 0, and returns an
  // empty view too.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string escapeXml(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\n':
        escaped += "&#10;";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  // A directory is listed in no fixed order. Sorting makes the result repeatable, above all which
  // of two different texts for one key is read first and stays.
  std::ranges::sort(files);
  return files;
}

}  // namespace content
