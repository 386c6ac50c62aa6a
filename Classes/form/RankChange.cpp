/*
 * The sign of the change picks the arrow and its colour; no change hides the number and leaves the
 * arrow's colour as it was. The layout must have bound both members before show(), which does not
 * check them.
 */
#include "form/RankChange.h"

#include <string>

#include "form/FormHelpers.h"

MemberBinder& RankChange::bindTo(MemberBinder& binder) {
  return binder.bind("RankingChangeTip", arrow_).bind("RankingChangeNum", places_);
}

void RankChange::show(int64_t placesGained) const {
  places_->setString(std::to_string(placesGained));
  places_->setVisible(placesGained != 0);
  if (placesGained == 0) return arrow_->setFrame(frameNamed("icon_equal"));
  arrow_->setFrame(frameNamed(placesGained > 0 ? "icon_rise" : "icon_fall"));
  arrow_->setColor(placesGained > 0 ? engine::kGreen : engine::kRed);
}
