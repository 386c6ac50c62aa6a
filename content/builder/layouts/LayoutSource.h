#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/core/Source.h"

namespace content {

/// One line of a ".layout" file, with the lines that are indented under it:
///
///     kind.style.style word word name=value name="value with blanks"
struct Line {
  using Attribute = std::pair<std::string, std::string>;

  Location where;
  std::string kind;
  std::vector<std::string> styles;
  std::vector<std::string> words;
  std::vector<Attribute> attributes;
  std::vector<Line> children;
};

/// The lines of a file that are not indented. Throws on uneven indentation and on an open quote or brace.
std::vector<Line> readLines(const std::filesystem::path& file);

using Variables = std::map<std::string, std::string, std::less<>>;

/// Replaces each "{name}" by its variable, and each other "{...}" by its value as arithmetic: + - * / %, brackets, and
/// sin and cos in degrees.
std::string substitute(std::string_view text, const Variables& variables, const Location& where);

}  // namespace content
