#pragma once

#include <functional>

#include "Utils/ui/CUINode.h"
#include "engine/ui/TableView.h"

/// A vertical list of equal rows that reads from the top. A row is made each time it scrolls into view; it has the tag
/// 1 in its cell and takes its touches right after the table.
class RowTable : private engine::TableViewDataSource, private engine::TableViewDelegate, public engine::TableView {
 public:
  static constexpr int kRowTag = 1;

  /// A position counts from the top, although the engine numbers its cells from the bottom.
  struct Rows {
    engine::Size size;
    std::function<int()> count;
    /// Null leaves the cell empty.
    std::function<CUINode*(RowTable& table, int position)> make;
    /// A tap on a row; may be left out.
    std::function<void(CUINode& row, int position)> touched = {};
  };

  /// Adds a table that fills the host, and loads it. Call `reloadData` whenever the list has changed.
  static RowTable* addTo(engine::Node& host, Rows rows);

  RowTable(engine::Size viewSize, Rows rows);

  /// Null while that row is out of view.
  CUINode* rowAt(int position) const;
  /// How high the middle of a row is in the host, as the table is scrolled now.
  float rowCenterY(int position) const;

 private:
  engine::Size cellSizeForTable(engine::TableView*) override { return rows_.size; }
  int numberOfCellsInTableView(engine::TableView*) override { return rows_.count(); }
  engine::TableViewCell* tableCellAtIndex(engine::TableView*, int index) override;
  void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override;

  /// From a position to a cell's index, and back.
  int mirrored(int index) const { return rows_.count() - 1 - index; }

  Rows rows_;
};
