/*
 * Fills in the parts of a layout row, found by child tag, and returns the row from each setter so
 * that calls can be chained. The row's node is not owned and must outlive the object.
 */
#include "form/AttributeRow.h"

#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "form/FormHelpers.h"
#include "helpers/DisplayHelpers.h"

namespace {

// These are the tags of the layout's children, so the order matters: the next level's bar is 2 and
// the current one 3.
enum Tag { kIcon = 1, kNextBar, kBar, kText };

void fill(const engine::Node& row, Tag tag, int value, int most) {
  if (auto* bar = row.getChildByTag<engine::NineSliceSprite>(tag)) setProgressBar(bar, fractionOf(value, most));
}

}  // namespace

const AttributeRow& AttributeRow::icon(const std::string& frame) const {
  if (auto* icon = row_->getChildByTag<engine::Sprite>(kIcon)) icon->setFrame(frameNamed(frame));
  return *this;
}

const AttributeRow& AttributeRow::bar(int value, int most) const {
  fill(*row_, kBar, value, most);
  return *this;
}

const AttributeRow& AttributeRow::nextBar(int value, int most) const {
  fill(*row_, kNextBar, value, most);
  return *this;
}

const AttributeRow& AttributeRow::text(const std::string& text) const {
  if (auto* label = row_->getChildByTag<engine::BitmapLabel>(kText)) label->setString(text);
  return *this;
}
