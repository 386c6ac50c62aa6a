/*
 * Shows a long list with cells only for the indexes in view. Each change of offset works out the
 * first and last visible index, retires the cells outside them and asks the source for those that
 * are lacking. Retired cells wait in a small pool, from which the source may dequeue them to fill
 * again. A reload retires everything and then goes down the same path.
 */
#include "engine/ui/TableView.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
  auto* table = make<TableView>(source);
  table->setViewSize(viewSize);
  // The base starts with Both, so this counts as a change and causes the first reload. The view
  // size must be set by then, since the offsets are worked out from it.
  table->setDirection(ScrollDirection::Vertical);
  return table;
}

TableView::TableView(TableViewDataSource* source) : source_(source) {}

void TableView::setDelegate(TableViewDelegate* delegate) {
  tableDelegate_ = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::reloadData() {
  while (!cells_.empty()) retireCell(cells_.begin()->first);
  // Must be measured before the content size changes. In a view 100 high, 300 of content at offset
  // -150 is 50 below the top; if the content grows to 360, the new offset is -260 + 50 = -210.
  const Point fromStart = getContentOffset() - Point(0, minContainerOffset().y);

  count_ = std::max(0, source_->numberOfCellsInTableView(this));
  cellSize_ = source_->cellSizeForTable(this);
  const auto count = static_cast<float>(count_);
  setContentSize(isHorizontal() ? Size(cellSize_.width * count, cellSize_.height)
                                : Size(cellSize_.width, cellSize_.height * count));
  setContentOffset(
      restingOffset(isHorizontal() ? Point(fromStart.x, 0) : Point(0, minContainerOffset().y + fromStart.y)));
}

TableViewCell* TableView::cellAtIndex(int index) const {
  const auto found = cells_.find(index);
  return found != cells_.end() ? found->second.get() : nullptr;
}

TableViewCell* TableView::dequeueCell() {
  if (spareCells_.empty()) return nullptr;
  TableViewCell* cell = spareCells_.back();
  // Popping drops the pool's reference, so this one keeps the cell alive until the autorelease
  // pool drains.
  cell->retain();
  cell->autorelease();
  spareCells_.pop_back();
  return cell;
}

void TableView::ccTouchEnded(Touch* touch) {
  // Read before the base handler runs, because that clears the moved flag.
  const bool tapped = !isTouchMoved() && isVisibleInTree() && containsWorldPoint(touch->location);
  const RefPtr<TableViewCell> cell = cellAtIndex(indexAt(getContainer()->convertToNodeSpace(touch->location)));
  ScrollView::ccTouchEnded(touch);
  if (!tapped || !cell || !tableDelegate_) return;
  // The callback may drop the last reference to the delegate or the cell; both are held until it
  // returns. A delegate that is not a Ref gives null here.
  const RefPtr<Ref> target = dynamic_cast<Ref*>(tableDelegate_);
  tableDelegate_->tableCellTouched(this, cell);
}

void TableView::onOffsetChanged() {
  const Point corner = -getContentOffset();
  // The 1 leaves out a cell that only begins at the far edge. With cells 60 high, a view 100 high
  // and offset -140, the far corner is 239, so the last index is 3 and not 4.
  const Point farCorner = corner + Point(getViewSize().width - 1, getViewSize().height - 1);
  const int first = std::max(0, indexAt(corner));
  const int last = std::min(count_ - 1, indexAt(farCorner));

  while (!cells_.empty() && cells_.begin()->first < first) retireCell(cells_.begin()->first);
  while (!cells_.empty() && cells_.rbegin()->first > last) retireCell(cells_.rbegin()->first);
  for (int index = first; index <= last; ++index) {
    if (!cells_.contains(index)) showCell(index);
  }
}

void TableView::onDirectionChanged() {
  // Puts the view at the top first, so that reloadData measures a distance of 0 from it.
  getContainer()->setPosition(0, minContainerOffset().y);
  reloadData();
}

/// -1 before the first cell, and the count beyond the last.
int TableView::indexAt(Point inContainer) const {
  const float index = isHorizontal() ? inContainer.x / cellSize_.width : inContainer.y / cellSize_.height;
  // The cut to the count comes before the cast, as a float beyond the range of int must not be
  // cast. Zero divided by a zero cell size is not a number, fails the comparison and gives -1.
  return index >= 0 ? static_cast<int>(std::min(index, static_cast<float>(count_))) : -1;
}

void TableView::showCell(int index) {
  TableViewCell* cell = source_->tableCellAtIndex(this, index);
  // The index stays out of cells_, so the source is asked again at the next change of offset.
  if (!cell) return;
  cell->index_ = index;
  const auto steps = static_cast<float>(index);
  cell->setPosition(isHorizontal() ? Point(cellSize_.width * steps, 0) : Point(0, cellSize_.height * steps));
  cells_[index] = cell;
  addChild(cell);
}

void TableView::retireCell(int index) {
  // A source that never takes a spare cell must not make them pile up.
  constexpr std::size_t kMaxSpareCells = 32;
  // The index must be in cells_, or the extracted node has no value to move. The local reference
  // keeps the cell alive while it leaves the container.
  const RefPtr<TableViewCell> cell = std::move(cells_.extract(index).mapped());
  removeChild(cell, false);
  if (spareCells_.size() < kMaxSpareCells) spareCells_.push_back(cell);
}

}  // namespace engine
