/*
 * Lets one finger drag a container under a clipped window and then glides it to rest. The start of
 * a touch schedules glide, which measures the finger's speed each frame while moves shift the
 * container directly. Letting go turns that speed into a destination, which glide approaches until
 * it arrives and unschedules itself. Drags, glides and setContentOffset all end in moveContainer,
 * which tells the subclass and the delegate.
 */
#include "engine/ui/ScrollView.h"

#include "engine/graphics/Batcher.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 8;  // Points; a finger that moves less is still tapping.
constexpr float kPullBeyondEnd = 0.4f;
constexpr float kFlingSeconds = 0.25f;  // A fling carries on for as far as its speed goes in this time.
constexpr float kSettleRate = 7;        // Per second, of the distance that is left.
constexpr float kArrived = 0.5f;

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
  auto* view = make<ScrollView>();
  view->setViewSize(viewSize);
  container ? view->setContainer(container) : view->setContentSize(viewSize);
  return view;
}

ScrollView::ScrollView() {
  setContainer(make<Layer>());
  setTouchEnabled(true);
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  // The calls name Layer because this class's own versions forward to container_, which is still
  // null when the constructor gets here.
  Layer::addChild(container, 0, container->getTag());
  Layer::removeChild(std::exchange(container_, container));
  container->ignoreAnchorPointForPosition(false);
  container->setAnchorPoint({});
  container->setPosition({});
}

void ScrollView::setContentOffset(Point offset) {
  destination_.reset();
  moveContainer(bounces_ ? offset : restingOffset(offset));
}

Point ScrollView::minContainerOffset() const {
  const Size content = container_->getContentSize();
  return {getViewSize().width - content.width * container_->getScaleX(),
          getViewSize().height - content.height * container_->getScaleY()};
}

Point ScrollView::restingOffset(Point offset) const {
  const Point least = minContainerOffset();
  // The order of min and max differs on purpose and decides where a small container rests. With a
  // view 100 high and content 60 high, least.y is 40 and y rests at 40, the top; x would rest at
  // 0, the left.
  const Point resting(std::min(std::max(offset.x, least.x), 0.0f), std::max(std::min(offset.y, 0.0f), least.y));
  return {direction_ == ScrollDirection::Vertical ? offset.x : resting.x,
          direction_ == ScrollDirection::Horizontal ? offset.y : resting.y};
}

void ScrollView::setDirection(ScrollDirection direction) {
  if (std::exchange(direction_, direction) != direction) onDirectionChanged();
}

void ScrollView::registerWithTouchDispatcher() { touchDispatcher().addTargeted(this, getTouchPriority(), false); }

bool ScrollView::ccTouchBegan(Touch* touch) {
  if (finger_ || !isVisibleInTree() || !containsWorldPoint(touch->location)) return false;
  finger_ = touch->id;
  touchMoved_ = false;
  destination_.reset();
  velocity_ = draggedThisFrame_ = {};
  schedule(&ScrollView::glide);
  return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
  // Until the threshold is crossed the distance counts from where the finger went down, so slow
  // steps add up, and the first scroll covers all of it.
  const Point from = touchMoved_ ? touch->previousLocation : touch->startLocation;
  const Point delta = alongDirection(convertToNodeSpace(touch->location) - convertToNodeSpace(from));
  if (!touchMoved_ && !(delta.length() >= kDragThreshold)) return;
  touchMoved_ = true;
  draggedThisFrame_ += delta;

  const Point offset = getContentOffset();
  // Past an end, a drag of 10 points moves a bouncing container 4. Without bounce the full delta
  // goes in and setContentOffset cuts it to the range.
  const bool beyondEnd = restingOffset(offset + delta) != offset + delta;
  setContentOffset(offset + delta * (beyondEnd && bounces_ ? kPullBeyondEnd : 1));
}

void ScrollView::ccTouchEnded(Touch*) { letGo(); }

void ScrollView::ccTouchCancelled(Touch*) { letGo(); }

void ScrollView::onTouchesLost() { letGo(); }

void ScrollView::letGo() {
  if (!std::exchange(finger_, std::nullopt)) return;
  touchMoved_ = false;
  // At 400 points per second the fling aims 100 points further on, or at the end of the range if
  // that is nearer.
  destination_ = restingOffset(getContentOffset() + velocity_ * kFlingSeconds);
}

/// Every frame while a finger is down, to measure its speed, and afterwards until the container is at rest.
void ScrollView::glide(float seconds) {
  if (finger_) {
    // Each frame halves the older speed, so a finger that pauses before lifting hardly flings. A
    // frame of no length is skipped, and its drag counts in the next.
    if (seconds > 0) velocity_ = (velocity_ + std::exchange(draggedThisFrame_, {}) / seconds) / 2;
    return;
  }
  const Point offset = getContentOffset();
  // setContentOffset clears the destination, so a glide it interrupts finds itself already there
  // and stops.
  const Point destination = destination_.value_or(offset);
  if (distance(offset, destination) > kArrived) {
    // The cap keeps a frame longer than a seventh of a second from overshooting.
    return moveContainer(offset + (destination - offset) * std::min(1.0f, kSettleRate * seconds));
  }
  destination_.reset();
  unschedule(&ScrollView::glide);
  if (destination != offset) moveContainer(destination);
}

Point ScrollView::alongDirection(Point delta) const {
  return {direction_ == ScrollDirection::Vertical ? 0 : delta.x,
          direction_ == ScrollDirection::Horizontal ? 0 : delta.y};
}

void ScrollView::moveContainer(Point offset) {
  // The position changes first, because both listeners read the offset back.
  container_->setPosition(offset);
  onOffsetChanged();
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::visit(Batcher& batcher) {
  if (!isVisible()) return;
  const ClipScope clip(batcher, boundingBox());
  Layer::visit(batcher);
}

}  // namespace engine
