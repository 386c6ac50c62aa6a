#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "builder/core/Source.h"

namespace content {

/// What the game expects of one table. Columns are lists with blanks between; "name=value" gives the value of a cell
/// that its source leaves out, which is otherwise 0 or empty.
struct TableSchema {
  /// The source is "<name>.csv" or a folder of that name, whose files each have the columns that their rows need.
  std::string_view name;
  /// The first of these is the key.
  std::string_view numberColumns;
  std::string_view textColumns = {};
  /// With levels, a key is a kind times 100 plus a level. A kind's rows start at `firstLevel` and have no gaps, and an
  /// empty cell repeats the one above it.
  enum { kAnyKeys, kLevels } keys = kLevels;
  int firstLevel = 1;
};

/// The table with all its columns. Throws on an unknown column, a number that is none, a repeated key or a gap.
Csv readTable(const std::filesystem::path& folder, const TableSchema& schema);

/// The whole number in a cell. Throws when it holds anything else.
int numberIn(const Csv& table, const Csv::Row& row, std::string_view column);

std::string toText(const Csv& table);

}  // namespace content
