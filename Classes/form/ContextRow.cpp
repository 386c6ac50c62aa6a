/*
 * Holds the context buttons for the current selection, lays them out around the middle of the
 * window and raises them in a wave from the left. The row must be assigned before it rises, and
 * the buttons are only pointed to, not owned.
 */
#include "form/ContextRow.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {

constexpr int kGap = 10;
constexpr int kStartY = 60;
constexpr int kPeakY = 120;
constexpr int kRestY = 100;
constexpr float kFadeSecondsPerPlace = 0.15f;
constexpr float kRiseSecondsPerPlace = 0.06f;
constexpr float kSettleSeconds = 0.1f;

}  // namespace

void ContextRow::install(engine::Node& buttonsLayout, engine::Node& displayLayout) {
  for (engine::Node* button : buttonsLayout.getChildren()) button->setVisible(false);
  displayLayout.addChild(&buttonsLayout);
}

void ContextRow::clear() { assign({}); }

void ContextRow::assign(std::vector<engine::ControlButton*> buttons) {
  // The old buttons are hidden while the row still knows them; after the replacement nothing here
  // could reach them.
  hide();
  buttons_ = std::move(buttons);
  // With the nulls gone, the other methods can use each entry unchecked.
  std::erase(buttons_, nullptr);
}

void ContextRow::rise() const {
  using namespace engine::actions;
  if (buttons_.empty()) return;
  const int windowWidth = static_cast<int>(engine::director().getWinSize().width);
  const int width = static_cast<int>(buttons_.front()->getContentSize().width);
  const int count = static_cast<int>(buttons_.size());

  // The first button's centre; all are taken to be as wide as the first. In a window of 960, three
  // buttons of 100 fill 320, so the centres are 370, 480 and 590.
  int x = (windowWidth - count * (width + kGap) + kGap) / 2 + width / 2;
  float place = 1;
  for (engine::ControlButton* button : buttons_) {
    button->stopAllActions();  // Or a rise that is still under way would carry it back to its old place.
    button->setOpacity(0);
    button->setVisible(true);
    button->setPosition(x, kStartY);
    // Later places take longer: the first fades in over 0.15 seconds, the third over 0.45.
    button->runAction(fadeIn(place * kFadeSecondsPerPlace));
    button->runAction(
        sequence({moveTo(place * kRiseSecondsPerPlace, {x, kPeakY}), moveTo(kSettleSeconds, {x, kRestY})}));
    x += width + kGap;
    ++place;
  }
}

void ContextRow::hide() const {
  for (engine::ControlButton* button : buttons_) button->setVisible(false);
}

bool ContextRow::contains(const engine::ControlButton* button) const {
  return std::ranges::find(buttons_, button) != buttons_.end();
}
