/*
 * Each tick() moves the shown number one step towards the balance it is given, and starts the
 * icon's bump again while the number is still moving.
 */
#include "form/MoneyCounter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "helpers/TextHelpers.h"

void MoneyCounter::start(engine::BitmapLabel* label, engine::Node* icon, int balance) {
  label_ = label;
  icon_ = icon;
  shown_ = balance;
}

void MoneyCounter::tick(int balance) {
  constexpr int kTicksToArrive = 10;
  if (const int64_t way = int64_t{balance} - shown_; way != 0) {
    // From 0 to 1000 the step is 100, which takes ten ticks. Keeping the largest step so far stops
    // the count from slowing down as the rest shrinks, and the minimum of 1 lets a gap below ten
    // close.
    step_ = std::max({step_, std::abs(way) / kTicksToArrive, int64_t{1}});
    shown_ = static_cast<int>(shown_ + std::clamp(way, -step_, step_));
    if (shown_ == balance) step_ = 0;
    if (!bump_) bump_ = setChgAni(*icon_);
    label_->setString(intToString(shown_));
  }
  if (bump_ && bump_->isDone()) bump_.reset();
}

engine::Action* MoneyCounter::setChgAni(engine::Node& icon) {
  using namespace engine::actions;
  constexpr float kSwell = 0.1f;
  constexpr int kBeats = 3;
  const engine::Point home = icon.getPosition();
  const engine::Point dip = home - icon.getContentSize().center() * kSwell;
  const float scale = icon.getScale();
  icon.runAction(repeat(sequence({moveTo(kTickSeconds, dip), moveTo(kTickSeconds, home)}), kBeats));
  // Both actions last six ticks, so the end of this one stands for both.
  return icon.runAction(
      repeat(sequence({scaleTo(kTickSeconds, scale + kSwell), scaleTo(kTickSeconds, scale)}), kBeats));
}
