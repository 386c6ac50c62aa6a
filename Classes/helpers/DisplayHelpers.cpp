/*
 * Sizes progress bars, sets button backgrounds and computes the window scale.
 */
#include "helpers/DisplayHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/ui/ControlButton.h"

void setProgressBar(engine::NineSliceSprite* bar, float fraction) {
  if (bar == nullptr) return;
  const engine::Size shown = bar->getContentSize();
  // Content wider than the preferred size is recorded as the full width, from which later calls
  // measure after the content has shrunk.
  if (bar->getPreferredSize().width < shown.width) bar->setPreferredSize(shown);

  const bool showsAnything = fraction > 0;  // False for 0 / 0 too.
  bar->setVisible(showsAnything);
  if (!showsAnything) return;
  const float width = bar->getPreferredSize().width * std::min(fraction, 1.0F);
  // With a full width of 200, a frame 20 wide and a fraction of 0.01, the bar gets 10, not 2.
  bar->setContentSize({std::max(width, bar->getOriginalSize().width / 2), shown.height});
}

void setNodeProgress(engine::Node* node, float fraction) {
  // A null node or one of another class casts to null, which setProgressBar ignores.
  setProgressBar(dynamic_cast<engine::NineSliceSprite*>(node), fraction);
}

void setProgressScale(engine::Node* node, float fraction) {
  if (node != nullptr) node->setScaleX(std::isnan(fraction) ? 0 : fraction);
}

void setButtonFrame(engine::ControlButton* button, engine::SpriteFrame* frame) {
  using enum engine::ControlState;
  if (button == nullptr) return;
  for (const auto state : {Normal, Highlighted, Disabled}) button->setBackgroundFrame(state, frame);
}

float getDesignScale() {
  const engine::Size window = engine::director().getWinSize();
  // The smaller ratio wins: 1920 by 1080 gives min(2, 1.6875) = 1.6875.
  return std::min(window.width / DESIGN_WIDTH, window.height / DESIGN_HEIGHT);
}
