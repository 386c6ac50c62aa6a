/*
 * Builds rows through the caller's functions and translates between their positions and the
 * engine's cell numbers. addTo makes the table, registers touches if the host is already running,
 * and loads last; from then on the engine asks tableCellAtIndex for cells as they are needed.
 */
#include "form/RowTable.h"

#include <utility>

RowTable* RowTable::addTo(engine::Node& host, Rows rows) {
  auto* table = engine::make<RowTable>(host.getContentSize(), std::move(rows));
  host.addChild(table);
  // A form that is open already has handed out its priorities, and the table needs one before it makes its rows.
  for (engine::Node* ancestor = &host; host.isRunning() && ancestor; ancestor = ancestor->getParent()) {
    // The nearest form is taken, and the search starts with the host itself.
    if (auto* form = dynamic_cast<CUINode*>(ancestor)) {
      form->registerAllChildTouchDispatcher(&host);
      break;
    }
  }
  table->reloadData();
  return table;
}

RowTable::RowTable(engine::Size viewSize, Rows rows) : TableView(this), rows_(std::move(rows)) {
  setViewSize(viewSize);
  setAnchorPoint({0, 0});
  TableView::setDelegate(this);
}

CUINode* RowTable::rowAt(int position) const {
  const engine::TableViewCell* cell = cellAtIndex(mirrored(position));
  return cell ? cell->getChildByTag<CUINode>(kRowTag) : nullptr;
}

// With 10 rows 50 high, position 0 is cell 9, whose middle lies at 475 in the content; an offset
// of -300 brings it to 175 in the host.
float RowTable::rowCenterY(int position) const {
  return (static_cast<float>(mirrored(position)) + 0.5f) * rows_.size.height + getContentOffset().y;
}

engine::TableViewCell* RowTable::tableCellAtIndex(engine::TableView*, int index) {
  engine::TableViewCell* cell = dequeueCell();
  if (!cell) cell = engine::TableViewCell::create();
  // A reused cell still holds the row of its former position.
  cell->removeAllChildren();
  // The list may have shrunk since the table last counted it.
  if (const int position = mirrored(index); position >= 0) {
    if (CUINode* row = rows_.make(*this, position)) {
      row->setTouchControlView(this);
      cell->addChild(row, 0, kRowTag);
    }
  }
  return cell;
}

void RowTable::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  auto* row = cell->getChildByTag<CUINode>(kRowTag);
  const int position = mirrored(cell->getIdx());
  if (row && position >= 0 && rows_.touched) rows_.touched(*row, position);
}
