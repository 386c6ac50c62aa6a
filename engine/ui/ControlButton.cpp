/*
 * Turns a touch into control events and draws the background that fits the current state. A touch
 * is taken in ccTouchBegan(), moves update the highlight, and both ways of ending go through
 * finishTouch(), which lets go before it reports. The state is not stored but derived from the
 * enabled and highlighted flags, while the held flag also feeds a count shared by all buttons.
 * Events reach their subscribers in the order of subscription.
 */
#include "engine/ui/ControlButton.h"

#include <bit>

#include "engine/graphics/Batcher.h"

namespace engine {
namespace {

constexpr float kPressedZoom = 1.06f;

// The states are single bits, so 1, 2 and 4 become the array indexes 0, 1 and 2.
std::size_t slotOf(ControlState state) { return std::countr_zero(static_cast<unsigned>(state)); }

}  // namespace

ControlButton* ControlButton::create(NineSliceSprite* background) {
  auto* button = make<ControlButton>();
  button->setBackground(ControlState::Normal, background);
  return button;
}

ControlButton::ControlButton() {
  ignoreAnchorPointForPosition(false);
  setTouchEnabled(true);
}

// A button that dies under a finger must give back its share of the count, or isAnyHeld() would
// stay true.
ControlButton::~ControlButton() { setHeld(false); }

void ControlButton::setBackground(ControlState state, NineSliceSprite* background) {
  backgrounds_.at(slotOf(state)) = background;
  if (background && state == ControlState::Normal && getContentSize() == Size()) {
    setContentSize(background->getContentSize());
  }
}

void ControlButton::setBackgroundFrame(ControlState state, SpriteFrame* frame) {
  if (frame) setBackground(state, NineSliceSprite::create(frame));
}

NineSliceSprite* ControlButton::getBackground(ControlState state) const {
  NineSliceSprite* own = backgrounds_.at(slotOf(state));
  // The normal background may itself be null, so callers have to check.
  return own ? own : backgrounds_[slotOf(ControlState::Normal)].get();
}

void ControlButton::setOpacity(std::uint8_t opacity) { setOpacityOfTree(opacity); }

void ControlButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  // The finger still counts as held. When it lifts, the disabled button reports TouchUpOutside.
  if (!enabled) highlighted_ = false;
}

ControlState ControlButton::getState() const {
  return !enabled_ ? ControlState::Disabled : highlighted_ ? ControlState::Highlighted : ControlState::Normal;
}

void ControlButton::addCallback(unsigned events, ControlCallback callback) {
  subscriptions_.push_back({events, std::move(callback)});
}

void ControlButton::sendEvent(ControlEvent event) {
  // A callback may drop the last other reference to this button.
  const RefPtr<ControlButton> held(this);
  // Every target is held from the start: one callback may well close the form that the next belongs to.
  std::vector<std::pair<RefPtr<Ref>, ControlCallback>> due;
  // Matches are copied out first, so a callback can add subscriptions without disturbing a running
  // loop; new ones wait for the next event.
  for (const auto& [events, callback] : subscriptions_) {
    if (events & event) due.emplace_back(callback.target(), callback);
  }
  for (const auto& [target, callback] : due) callback(this, event);
}

void ControlButton::registerWithTouchDispatcher() { touchDispatcher().addTargeted(this, getTouchPriority(), true); }

bool ControlButton::ccTouchBegan(Touch* touch) {
  // A button already held refuses a second finger.
  if (!enabled_ || held_ || !isVisibleInTree() || !containsWorldPoint(touch->location)) return false;
  setHeld(true);
  highlighted_ = true;
  lastTouchPoint_ = touch->location;
  // Sent last, so that callbacks find the state and the touch point already updated.
  sendEvent(TouchDown);
  return true;
}

void ControlButton::ccTouchMoved(Touch* touch) {
  if (!enabled_) return;
  highlighted_ = containsWorldPoint(touch->location);
  lastTouchPoint_ = touch->location;
  sendEvent(highlighted_ ? DragInside : DragOutside);
}

void ControlButton::ccTouchEnded(Touch* touch) {
  finishTouch(*touch, enabled_ && isVisibleInTree() && containsWorldPoint(touch->location));
}

void ControlButton::ccTouchCancelled(Touch* touch) { finishTouch(*touch, false); }

// Ends the press without sending an event; finishTouch() adds that.
void ControlButton::onTouchesLost() {
  if (held_) highlighted_ = false;
  setHeld(false);
}

void ControlButton::finishTouch(const Touch& touch, bool inside) {
  // Letting go first means that callbacks no longer see this button in isAnyHeld().
  onTouchesLost();
  lastTouchPoint_ = touch.location;
  sendEvent(inside ? TouchUpInside : TouchUpOutside);
}

void ControlButton::setHeld(bool held) {
  // Counts real changes only. Letting go happens both at the end of a touch and in the destructor,
  // yet must subtract just once.
  if (std::exchange(held_, held) != held) heldCount_ += held ? 1 : -1;
}

void ControlButton::visit(Batcher& batcher) {
  const Transform outer = batcher.transform();
  if (zooms_ && held_ && highlighted_) {
    // Keeps the centre in place while scaling: at x = 100 the shift is -6, and 100 * 1.06 - 6 is
    // 100 again.
    const Point shift = boundingBox().center() * (1 - kPressedZoom);
    batcher.setTransform(outer * Transform{kPressedZoom, 0, 0, kPressedZoom, shift.x, shift.y});
  }
  Layer::visit(batcher);
  // Without this the zoom would carry over to whatever is drawn next.
  batcher.setTransform(outer);
}

void ControlButton::draw(Batcher& batcher) {
  NineSliceSprite* background = getBackground(getState());
  if (!background || !background->isVisible()) return;
  // The background is no child and inherits nothing, so size, colour and opacity are passed on
  // before each draw.
  background->setContentSize(getContentSize());
  background->setColor(getColor());
  background->setOpacity(getOpacity());
  background->draw(batcher);
}

}  // namespace engine
