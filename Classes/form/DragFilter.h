#pragma once

#include <cmath>

#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

/// Tells a tap on a button in a list from a drag of the list that happens to end on that button. Make it the list's
/// delegate, or hand it the list's `scrollViewDidScroll`.
class DragFilter final : public engine::ScrollViewDelegate {
 public:
  void onTouchDown(const engine::ScrollView& list) {
    dragged_ = false;
    startOffset_ = list.getContentOffset();
  }

  void scrollViewDidScroll(engine::ScrollView* list) override {
    const engine::Point moved = list->getContentOffset() - startOffset_;
    const bool vertical = list->getDirection() == engine::ScrollDirection::Vertical;
    if (std::abs(vertical ? moved.y : moved.x) > kSlack) dragged_ = true;
  }

  /// Whether the list has moved too far for a tap since the finger went down.
  bool wasDragged() const { return dragged_; }

  /// All that the callback of a button in the list needs, given both its touch-down and its release: true for the
  /// release that ends a tap.
  bool isTap(engine::ControlEvent event, const engine::ScrollView& list) {
    if (event == engine::TouchDown) onTouchDown(list);
    return event == engine::TouchUpInside && !dragged_;
  }

 private:
  static constexpr float kSlack = 10;

  engine::Point startOffset_;
  bool dragged_ = false;
};
