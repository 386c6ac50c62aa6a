#pragma once

#include "engine/ui/ScrollView.h"

/// Lays the children of a scroll view's container out as a grid of cells as large as the first, from the top left, and
/// sizes the container to hold them.
class CCScrollViewExt {
 public:
  enum Direction { kByColumns = 0, kByRows = 1 };

  /// `spacing` lies between the cells and `margin` on both sides of the grid. Does nothing for columns below 1.
  static void updateScrollView(engine::ScrollView* view, int columns, int direction, engine::Point spacing,
                               engine::Point margin);
  static void updateScrollView(engine::ScrollView* view, engine::Node* container, int columns, int direction,
                               engine::Point spacing, engine::Point margin);
};
