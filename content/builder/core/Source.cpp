/*
 * Reads and writes the builder's files and reports mistakes by file and line. Tables are read
 * whole and split into cells, each row keeping its location for later errors. Each successful
 * write is also noted in a list for the whole process, from which the build records are made.
 */
#include "builder/core/Source.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace content {

SourceError::SourceError(const Location& where, const std::string& message)
    : std::runtime_error(where.file + ':' + std::to_string(where.line) + ": error: " + message) {}

Csv Csv::read(const std::filesystem::path& file) {
  Csv table;
  std::istringstream lines(readFile(file));
  Location where{file.string(), 0};
  for (std::string line; std::getline(lines, line);) {
    ++where.line;
    Row row{where, split(line, ',')};
    // The first line sets the width that all others must match. A blank line splits into one empty
    // cell, so it throws unless the table has a single column.
    if (where.line == 1) {
      table.header = std::move(row);
    } else if (row.cells.size() == table.header.cells.size()) {
      table.rows.push_back(std::move(row));
    } else {
      throw SourceError(where, std::to_string(row.cells.size()) + " cells under " +
                                   std::to_string(table.header.cells.size()) + " columns");
    }
  }
  return table;
}

const std::string& Csv::cell(const Row& row, std::string_view column) const {
  const auto found = std::ranges::find(header.cells, column);
  if (found == header.cells.end()) throw SourceError(header.where, "no column '" + std::string(column) + "'");
  // The column's position also fits the row, because `read` let in only rows as wide as the
  // header.
  return row.cells[found - header.cells.begin()];
}

std::vector<std::string> split(std::string_view text, char separator) {
  // Starting with one piece means that empty text gives one empty piece, and "a,,b" gives three.
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

namespace {

std::vector<std::filesystem::path>& written() {
  static std::vector<std::filesystem::path> files;
  return files;
}

}  // namespace

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary);
  // Flushing inside the test brings out errors of buffered bytes before the file is noted as
  // written. A stream that failed to open fails here too.
  if (!(stream << bytes << std::flush)) throw std::runtime_error("cannot write " + file.string());
  written().push_back(file);
}

const std::vector<std::filesystem::path>& writtenFiles() { return written(); }

}  // namespace content
