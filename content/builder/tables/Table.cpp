/*
 * Reads source tables into the full set of columns a schema names, filling blank cells, and writes
 * a table as text. One reader takes all files of a table in turn, so the check for repeated keys
 * and the run of levels carry on from file to file. The first number column is the key.
 */
#include "builder/tables/Table.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "builder/tables/TextSource.h"

namespace content {
namespace {

constexpr int kIdsPerKind = 100;

class TableReader {
 public:
  explicit TableReader(const TableSchema& schema) : schema_(schema) {
    addColumns(schema.numberColumns, "0");
    // Number columns come first, so the count marks where text begins and read can check just
    // those before it.
    numberColumnCount_ = columns().size();
    addColumns(schema.textColumns, "");
  }

  void read(const std::filesystem::path& file) {
    const Csv source = Csv::read(file);
    const std::vector<std::size_t> places = placesOf(source.header);
    for (const Csv::Row& given : source.rows) {
      const int key = numberIn(source, given, columns().front());
      if (!keys_.insert(key).second) throw SourceError(given.where, "repeats " + std::to_string(key));

      // A blank cell takes the value of the level before, itself already filled, or else the
      // column's default.
      Csv::Row row{given.where, continuesKind(key, given.where) ? table_.rows.back().cells : defaults_};
      for (std::size_t i = 0; i < places.size(); ++i) {
        if (!given.cells[i].empty()) row.cells[places[i]] = given.cells[i];
      }
      // Checked after filling, so that a bad default fails too; the number itself is dropped.
      for (std::size_t i = 0; i < numberColumnCount_; ++i) numberIn(table_, row, columns()[i]);
      table_.rows.push_back(std::move(row));
    }
  }

  const Csv& table() const { return table_; }

 private:
  const std::vector<std::string>& columns() const { return table_.header.cells; }

  void addColumns(std::string_view list, const std::string& fallback) {
    if (list.empty()) return;
    for (const std::string& column : split(list, ' ')) {
      // "cost=5" makes a column "cost" with 5 as its default.
      const std::vector<std::string> nameAndValue = split(column, '=');
      table_.header.cells.push_back(nameAndValue.front());
      defaults_.push_back(nameAndValue.size() > 1 ? nameAndValue[1] : fallback);
    }
  }

  std::vector<std::size_t> placesOf(const Csv::Row& header) const {
    std::vector<std::size_t> places;
    for (const std::string& name : header.cells) {
      const auto found = std::ranges::find(columns(), name);
      if (found == columns().end()) throw SourceError(header.where, "unknown column \"" + name + "\"");
      places.push_back(found - columns().begin());
    }
    return places;
  }

  bool continuesKind(int key, const Location& where) const {
    // With firstLevel 1, key 10101 starts a kind from the defaults, and 10102 is a further level
    // that must come directly after 10101.
    if (schema_.keys != TableSchema::kLevels || key % kIdsPerKind == schema_.firstLevel) return false;
    if (table_.rows.empty() || numberIn(table_, table_.rows.back(), columns().front()) != key - 1) {
      throw SourceError(where, "gap in levels: " + std::to_string(key) + " does not follow " + std::to_string(key - 1));
    }
    return true;
  }

  const TableSchema& schema_;
  Csv table_;
  std::vector<std::string> defaults_;
  std::size_t numberColumnCount_ = 0;
  std::set<int> keys_;
};

void appendLine(const Csv::Row& row, std::string& text) {
  for (const std::string& cell : row.cells) text += cell + ',';
  // Turns the comma after the last cell into the line's end; a row needs at least one cell.
  text.back() = '\n';
}

}  // namespace

Csv readTable(const std::filesystem::path& folder, const TableSchema& schema) {
  TableReader reader(schema);
  std::filesystem::path source = folder / schema.name;
  if (std::filesystem::is_directory(source)) {
    for (const auto& file : filesIn(source, ".csv")) reader.read(file);
  } else {
    reader.read(source.replace_extension(".csv"));
  }
  return reader.table();
}

int numberIn(const Csv& table, const Csv::Row& row, std::string_view column) {
  const std::string& cell = table.cell(row, column);
  const char* const end = cell.data() + cell.size();
  int number = 0;
  // The whole cell must be used up: an empty cell, "12a" and a number too large for int all throw.
  const auto [stop, error] = std::from_chars(cell.data(), end, number);
  if (error != std::errc() || stop != end) {
    throw SourceError(row.where, "\"" + std::string(column) + "\" needs a whole number, not \"" + cell + "\"");
  }
  return number;
}

std::string toText(const Csv& table) {
  std::string text;
  appendLine(table.header, text);
  for (const Csv::Row& row : table.rows) appendLine(row, text);
  return text;
}

}  // namespace content
