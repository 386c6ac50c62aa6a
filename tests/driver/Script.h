#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace driver {

struct Command {
  std::string origin;              ///< "file:line"
  std::vector<std::string> words;  ///< The name, then the arguments, with their quotes still on.
};

/// The commands of a script, with those of its `include` lines in their place. Throws `desktop::Failure`.
std::vector<Command> readScript(const std::filesystem::path& file);

/// Splits at the separator wherever it stands outside double quotes; empty pieces are left out.
std::vector<std::string> splitOutsideQuotes(std::string_view text, char separator);

/// The text between a word's quotes, with \" \\ \n and \xNN resolved; a word without quotes as it is.
std::string unquote(std::string_view word);

/// Throws `desktop::Failure` for anything but a number.
float toNumber(std::string_view word);

}  // namespace driver
