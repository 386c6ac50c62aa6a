#pragma once

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
 public:
  static TableViewCell* create() { return make<TableViewCell>(); }
  /// Its number in the table.
  int getIdx() const { return index_; }

 private:
  friend class TableView;
  int index_ = -1;
};

class TableViewDataSource {
 public:
  virtual Size cellSizeForTable(TableView* table) = 0;
  /// A new cell, or one from `TableView::dequeueCell`, filled for this index.
  virtual TableViewCell* tableCellAtIndex(TableView* table, int index) = 0;
  virtual int numberOfCellsInTableView(TableView* table) = 0;

 protected:
  ~TableViewDataSource() = default;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  /// A finger went down and up on the cell without scrolling.
  virtual void tableCellTouched(TableView*, TableViewCell*) {}

 protected:
  ~TableViewDelegate() = default;
};

/// A list of equal cells, of which only those in view exist. Vertical at first; cells are numbered from the bottom
/// (from the left when horizontal), and the view starts at the top (left).
class TableView : public ScrollView {
 public:
  /// Asks the source, which is not owned, before it returns.
  static TableView* create(TableViewDataSource* source, Size viewSize);
  explicit TableView(TableViewDataSource* source);

  /// Not owned.
  void setDelegate(TableViewDelegate* delegate);
  /// Asks the source for everything again. The view keeps its distance from the top (left), as far as the list allows.
  void reloadData();
  /// Null when that cell is out of view.
  TableViewCell* cellAtIndex(int index) const;
  /// A cell that has left the view, with its children as they were; null when there is none.
  TableViewCell* dequeueCell();

  void ccTouchEnded(Touch* touch) override;

 private:
  void onOffsetChanged() override;
  void onDirectionChanged() override;
  bool isHorizontal() const { return getDirection() == ScrollDirection::Horizontal; }
  int indexAt(Point inContainer) const;
  void showCell(int index);
  void retireCell(int index);

  TableViewDataSource* source_;
  TableViewDelegate* tableDelegate_ = nullptr;
  Size cellSize_;
  int count_ = 0;
  std::map<int, RefPtr<TableViewCell>> cells_;
  std::vector<RefPtr<TableViewCell>> spareCells_;
};

}  // namespace engine
