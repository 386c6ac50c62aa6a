#include "kesh/data/BaseCSV.h"

#include <algorithm>
#include <utility>

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Utf8.h"
#include "helpers/Files.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/TableFile.h"

namespace kesh {
namespace {

/// Takes the first line off a text, with its CR, LF or CR LF.
std::string_view takeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  text.remove_prefix(line.size());
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return line;
}

/// Text as a table holds it: UTF-8 without control characters, tabs aside. A damaged file, or a cipher block that
/// deciphers to noise, almost never passes for that.
bool isTableText(std::string_view line) {
  constexpr char32_t kReplacement = 0xFFFD;
  constexpr std::string_view kReplacementInUtf8 = "\xEF\xBF\xBD";
  const bool holdsReplacement = line.find(kReplacementInUtf8) != std::string_view::npos;
  return std::ranges::none_of(engine::decodeUtf8(line), [holdsReplacement](char32_t character) {
    const bool invalid = character == kReplacement && !holdsReplacement;
    return invalid || (character < U' ' && character != U'\t');
  });
}

}  // namespace

bool BaseCSV::load(std::string_view name) {
  const auto stored = readFromWritable ? readWholeFile(writableFilePath(name)) : engine::files().read(name);
  const auto plain = stored ? plainTableText(*stored, isEncipheredTable(name)) : std::nullopt;
  // Each line of a table of the app's own ends with a line break, so one that does not is cut off.
  const bool whole = plain && (readFromWritable || plain->ends_with('\n'));
  if (whole && reloadFromMem(*plain, false)) return true;
  // A copy that the server pushed may not have come yet, and an install without a table may play without what it holds;
  // but a table of the app's own that is there and damaged is all that the game has of it.
  if (!readFromWritable && stored) {
    engine::logMissing("table", name);
    engine::director().endForFault("the content cannot be used: the table " + std::string(name) + " is broken");
  } else if (!readFromWritable) {
    engine::log("the table %s is not there", std::string(name).c_str());
  }
  return false;
}

bool BaseCSV::reloadFromMem(std::string_view text, bool enciphered) {
  const auto plain = plainTableText(text, enciphered);
  if (!plain) return false;

  std::vector<std::vector<std::string_view>> rows;
  std::string_view rest = *plain;
  std::string_view line = takeLine(rest);
  const int columnCount = static_cast<int>(std::ranges::count(line, ',')) + 1;
  do {
    // Every row has a cell for each column of the header, no more and no less: a row that does not is damage, and so
    // the whole table is refused rather than read with its cells in the wrong columns.
    if (std::ranges::count(line, ',') + 1 != columnCount || !isTableText(line)) return false;
    auto& row = rows.emplace_back();
    for (std::size_t start = 0; start <= line.size();) {
      const std::size_t end = std::min(line.find(',', start), line.size());
      row.push_back(line.substr(start, end - start));
      start = end + 1;
    }
    line = takeLine(rest);
  } while (!line.empty());

  release();
  cells_ = std::move(rows);
  columnCount_ = columnCount;
  rowCount_ = static_cast<int>(cells_.size());
  for (int column = 0; column < columnCount_; ++column) columns_.emplace(get(column, 0), column);
  onLoadEnd();
  cells_.clear();
  cells_.shrink_to_fit();
  return true;
}

std::string_view BaseCSV::get(int column, int row) const {
  const bool exists = row >= 0 && row < std::ssize(cells_) && column >= 0 && column < std::ssize(cells_[row]);
  return exists ? cells_[row][column] : std::string_view();
}

std::string_view BaseCSV::get(std::string_view column, int row) const {
  const auto found = columns_.find(column);
  return found != columns_.end() ? get(found->second, row) : std::string_view();
}

int BaseCSV::getInt(std::string_view column, int row) const { return parseInt(get(column, row)); }

int BaseCSV::getInt(std::string_view column, int row, ColumnRange range) const {
  return std::clamp(getInt(column, row), range.min, range.max);
}

void BaseCSV::release() {
  onRelease();
  columns_.clear();
}

}  // namespace kesh
