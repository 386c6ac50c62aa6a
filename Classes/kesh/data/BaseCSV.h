#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kesh {

/// What a column's numbers are held to. A server can replace a table, and the rules add and multiply its numbers in 32
/// bits; each range leaves room for that, and is far wider than a playable table needs.
struct ColumnRange {
  int min;
  int max;
};

inline constexpr ColumnRange kAmountRange{0, 100'000'000};     ///< Ids, money and experience.
inline constexpr ColumnRange kMagnitudeRange{0, 1'000'000};    ///< Hit points and times.
inline constexpr ColumnRange kEffectRange{-100'000, 100'000};  ///< Damage, healing and what a skill adds.
inline constexpr ColumnRange kMeasureRange{0, 10'000};         ///< Levels, distances, speeds, spaces and factors.
inline constexpr ColumnRange kCodeRange{-10'000, 10'000};      ///< Codes, switches and offsets in pixels.
inline constexpr ColumnRange kCountRange{0, 100};              ///< Frames, figures and tiles.

/// A column that goes into a number of a row's record.
template <class Row>
struct NumberColumn {
  std::string_view name;
  int Row::*field;
  ColumnRange range;
};

/// The base of every comma-separated table: the first line names the columns, and records follow up to the first
/// empty line. There is no quoting and nothing is trimmed. A subclass copies its rows in `onLoadEnd`, the only time
/// that the cells exist.
class BaseCSV {
 public:
  BaseCSV() = default;
  BaseCSV(const BaseCSV&) = delete;
  BaseCSV& operator=(const BaseCSV&) = delete;
  virtual ~BaseCSV() = default;

  /// Reads a file from where `readFromWritable` says, and from nowhere else; a ".cfg" is deciphered. False, with the
  /// table as it was, when the file is missing or is refused as `reloadFromMem` refuses a text, or is one of the app's
  /// own whose text does not end with a line break. One of the app's own files is then named in the log; when it is
  /// there but damaged, the game ends for a fault, since it has no other copy.
  bool load(std::string_view name);

  /// Replaces the table. False, with the table as it was, when an enciphered text does not decipher, when a row up to
  /// the first empty line has more or fewer cells than the header, or when one holds a control character or a byte
  /// that is no part of UTF-8.
  bool reloadFromMem(std::string_view text, bool enciphered);

  /// A cell; row 0 is the header. Empty when there is no such cell.
  std::string_view get(int column, int row) const;
  std::string_view get(std::string_view column, int row) const;
  /// The number that a cell starts with, or 0.
  int getInt(std::string_view column, int row) const;
  int getInt(std::string_view column, int row, ColumnRange range) const;

  /// The number of rows, the header included.
  int getHeight() const { return rowCount_; }

  /// Forgets the records and the column names.
  void release();

 protected:
  virtual void onLoadEnd() {}
  /// Drops the records of the previous load.
  virtual void onRelease() {}

  /// True reads the writable directory, false the app's own files.
  bool readFromWritable = false;

 private:
  std::vector<std::vector<std::string_view>> cells_;
  std::map<std::string, int, std::less<>> columns_;
  int columnCount_ = 0;
  int rowCount_ = 0;
};

}  // namespace kesh
