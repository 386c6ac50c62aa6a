/*
 * Turns script files into a flat list of commands and provides the parsers for their words.
 * Reading goes line by line, cuts each line at spaces outside quotes and recurses into included
 * files. The quotes stay on the words until a caller passes one to unquote.
 */
#include "driver/Script.h"

#include <algorithm>
#include <fstream>

#include "desktop/host/Options.h"
#include "engine/core/Numbers.h"

namespace driver {
namespace {

void append(std::vector<Command>& commands, const std::filesystem::path& file, int depth) {
  constexpr int kMaxIncludeDepth = 8;
  std::ifstream lines(file);
  // The depth limit makes a script that includes itself fail here instead of recursing without
  // end.
  if (!lines || depth > kMaxIncludeDepth) throw desktop::Failure("cannot read the script " + file.string());

  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    Command command{file.string() + ':' + std::to_string(++number), splitOutsideQuotes(line, ' ')};
    std::vector<std::string>& words = command.words;
    // The splitter leaves no empty words, so front() is valid. A # inside a word, or behind an
    // opening quote, starts no comment.
    words.erase(std::ranges::find(words, '#', [](const std::string& word) { return word.front(); }), words.end());
    if (words.size() == 2 && words[0] == "include") {
      append(commands, file.parent_path() / unquote(words[1]), depth + 1);
    } else if (!words.empty()) {
      commands.push_back(std::move(command));
    }
  }
}

}  // namespace

std::vector<Command> readScript(const std::filesystem::path& file) {
  std::vector<Command> commands;
  append(commands, file, 0);
  return commands;
}

std::vector<std::string> splitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string> pieces(1);
  bool quoted = false;
  bool escaped = false;
  for (const char character : text) {
    if (character == '"' && !escaped) quoted = !quoted;
    // A backslash that is itself escaped escapes nothing, so in "a\\" the last quote still closes.
    escaped = quoted && !escaped && character == '\\';
    character == separator && !quoted ? void(pieces.emplace_back()) : pieces.back().push_back(character);
  }
  std::erase(pieces, "");
  return pieces;
}

std::string unquote(std::string_view word) {
  if (word.size() < 2 || !word.starts_with('"') || !word.ends_with('"')) return std::string(word);
  word = word.substr(1, word.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The ++i steps onto the escaped character; a lone backslash at the end is kept as it is.
    if (word[i] != '\\' || ++i == word.size()) {
      text += word[std::min(i, word.size() - 1)];
    } else if (word[i] == 'x') {
      text += static_cast<char>(std::stoi(std::string(word.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      text += word[i] == 'n' ? '\n' : word[i];
    }
  }
  return text;
}

float toNumber(std::string_view word) {
  const std::optional<float> number = engine::parseFloat(word);
  if (!number) throw desktop::Failure("expected a number, not " + std::string(word));
  return *number;
}

}  // namespace driver
