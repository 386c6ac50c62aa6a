#pragma once

#include <list>
#include <map>
#include <utility>

namespace kesh {

/// The records of a table. A row's address holds for as long as the table lives, because buildings and units point at
/// their rows and the server may replace the table under them.
template <typename Row>
class RowsById {
 public:
  /// The first row of an id stays.
  void add(int id, Row row) { rows_.try_emplace(id, std::move(row)); }

  /// Null when the id has no row.
  const Row* find(int id) const {
    const auto found = rows_.find(id);
    return found != rows_.end() ? &found->second : nullptr;
  }
  Row* find(int id) { return const_cast<Row*>(std::as_const(*this).find(id)); }

  int size() const { return static_cast<int>(rows_.size()); }

  /// Empties the table for look-ups; whoever holds a row keeps the old one.
  void clear() {
    if (!rows_.empty()) retired_.emplace_back().swap(rows_);
  }

 private:
  std::map<int, Row> rows_;
  std::list<std::map<int, Row>> retired_;
};

}  // namespace kesh
