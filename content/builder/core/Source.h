#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// A line of a source file.
struct Location {
  std::string file;
  int line = 0;

  /// The place of the call, when it is used as a default argument.
  static Location here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) { return {file, line}; }
};

/// A mistake in a source. It reads "file:line: error: message", as a compiler's does.
class SourceError : public std::runtime_error {
 public:
  SourceError(const Location& where, const std::string& message);
};

/// A comma-separated table whose first line names the columns. Cells hold no commas.
struct Csv {
  struct Row {
    Location where;
    std::vector<std::string> cells;
  };

  /// Throws on a row that is not as wide as the header.
  static Csv read(const std::filesystem::path& file);

  /// Throws when there is no such column.
  const std::string& cell(const Row& row, std::string_view column) const;

  Row header;
  std::vector<Row> rows;
};

std::vector<std::string> split(std::string_view text, char separator);

/// Throws when the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Makes the folders on the way. Throws when the file cannot be written.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

/// Every file that `writeFile` has written in this process.
const std::vector<std::filesystem::path>& writtenFiles();

}  // namespace content
