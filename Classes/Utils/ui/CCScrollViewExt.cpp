/*
 * Sizes a scroll container for a grid and then places its children in it. The cell size is taken
 * from the first child alone. Filling by rows can make the content taller than the view, and
 * filling by columns can make it wider.
 */
#include "Utils/ui/CCScrollViewExt.h"

#include <algorithm>

namespace {

// Three cells of 100 with spacing 10 and margin 5 take 300 + 20 + 10 = 330.
float extentOf(int cells, float cellSize, float spacing, float margin) {
  return static_cast<float>(cells) * cellSize + static_cast<float>(cells - 1) * spacing + 2 * margin;
}

}  // namespace

void CCScrollViewExt::updateScrollView(engine::ScrollView* view, int columns, int direction, engine::Point spacing,
                                       engine::Point margin) {
  updateScrollView(view, view->getContainer(), columns, direction, spacing, margin);
}

void CCScrollViewExt::updateScrollView(engine::ScrollView* view, engine::Node* container, int columns, int direction,
                                       engine::Point spacing, engine::Point margin) {
  if (!container || columns < 1) return;
  const auto& cells = container->getChildren();
  const int count = static_cast<int>(cells.size());
  // Rounds up: 7 cells in 3 columns need 3 rows.
  const int rows = (count + columns - 1) / columns;
  const engine::Size cell = cells.empty() ? engine::Size() : cells.front()->getContentSize();
  const engine::Size viewSize = view->getViewSize();

  float top = viewSize.height;
  if (direction == kByColumns) {
    const float width = extentOf(columns, cell.width, spacing.x, margin.x);
    container->setContentSize(viewSize.width > width ? viewSize : engine::Size(width, view->getContentSize().height));
  } else if (direction == kByRows) {
    top = std::max(top, extentOf(rows, cell.height, spacing.y, margin.y));
    container->setContentSize({viewSize.width, top});
  }
  view->setContentSize(container->getContentSize());
  // Returns to the left edge but keeps the vertical offset.
  view->setContentOffset({0, view->getContentOffset().y});
  if (direction != kByColumns && direction != kByRows) return;

  for (int i = 0; i < count; ++i) {
    const auto column = static_cast<float>(direction == kByRows ? i % columns : i / rows);
    // With no cells rows is 0, but then the loop does not run and nothing is divided by it.
    const auto row = static_cast<float>(direction == kByRows ? i / columns : i % rows);
    // y grows upwards, so rows count down from top. With top 330 and the sizes above, the rows lie
    // at 225, 115 and 5, the last just one margin above the bottom.
    cells[i]->setPosition(margin.x + column * (cell.width + spacing.x),
                          top - margin.y - cell.height - row * (cell.height + spacing.y));
  }
}
