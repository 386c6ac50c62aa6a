/*
 * Shows a strip of glyph buttons, previews the one that is tapped and gives it to the hero on
 * request. A tap leaves its choice in previewedId_, where 0 means that nothing was picked, and
 * changeSkill reads it from there. The change button is enabled only while the preview differs in
 * kind from the hero's own glyph.
 */
#include "form/SkillGlyphUI.h"

#include "GameWorld.h"
#include "form/FormHelpers.h"
#include "form/HeroSkills.h"
#include "form/HeroUI.h"
#include "form/MessageKind.h"
#include "helpers/DisplayHelpers.h"
#include "kesh/Game.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/NotifyId.h"

using namespace kesh;

namespace {

int ownGlyph() { return HeroMgr::getSingleton()->myHero.skill3; }

void menuCloseCallback(SkillGlyphUI*) { GameWorld::current()->hideSkillGlyphUI(); }

}  // namespace

bool SkillGlyphUI::init() {
  if (!addModalLayout("hero_glyph.ccbi")) return false;
  startListening();
  fillStrip();
  refresh();
  // Nothing is previewed yet, so there is nothing to change to.
  btnChange_->setEnabled(false);
  return true;
}

// Lays out eight buttons for the kinds 20001 to 20008, each tagged with its id at level 0. At a
// scale of 1 they start at 0, 100, 200 and so on, and the content is 800 wide.
void SkillGlyphUI::fillStrip() {
  constexpr int kFirstGlyphKind = 20001;
  constexpr int kGlyphKinds = 8;
  constexpr float kButtonSide = 90;
  constexpr float kGap = 10;
  const float scale = getDesignScale();
  const float side = kButtonSide * scale;

  for (int i = 0; i < kGlyphKinds; ++i) {
    const int baseId = makeId(kFirstGlyphKind + i, 0);
    auto* button = engine::ControlButton::create();
    setButtonFrame(button, frameNamed(skillFrameName(baseId)));
    button->addCallback(engine::TouchDown | engine::TouchUpInside, {this, &SkillGlyphUI::menuItemCallback});
    button->setTag(baseId);
    button->setScale(scale);
    button->setPreferredSize({side, side});
    button->setAnchorPoint({0, 0});
    button->setPosition(static_cast<float>(i) * (side + kGap), (itemView_->getViewSize().height - side) / 2);
    itemView_->addChild(button);
  }
  itemView_->setDelegate(&drag_);
  itemView_->setContentSize({(side + kGap) * kGlyphKinds, side});
}

void SkillGlyphUI::refresh() {
  constexpr int kChoosingGlyphSubStep = 50;
  show(ownGlyph());
  // At this step of the tutorial the strip must not scroll.
  if (tutorial().isEquVal(GuideMgr::kHeroStep, kChoosingGlyphSubStep)) itemView_->setTouchEnabled(false);
}

// An id without a row empties both texts, so those of an earlier glyph do not linger.
void SkillGlyphUI::show(int glyphId) {
  const SkillInfo* glyph = skillRow(glyphId);
  showSkillIcon(*icon_, glyphId);
  glyphName_->setString(glyph ? glyph->name : "");
  info_->setString(glyph ? glyph->info : "");
}

void SkillGlyphUI::menuItemCallback(engine::Ref* sender, engine::ControlEvent event) {
  if (!drag_.isTap(event, *itemView_)) return;
  // The tag is the id at level 0, so adding 1 gives the glyph's first level.
  previewedId_ = static_cast<engine::Node*>(sender)->getTag() + 1;
  show(previewedId_);
  // Compares kinds, not ids, so the hero's own glyph cannot be picked again whatever its level.
  btnChange_->setEnabled(kindOf(previewedId_) != kindOf(ownGlyph()));
  advanceGuide();
}

void SkillGlyphUI::changeSkill() {
  GameWorld& world = *GameWorld::current();
  if (previewedId_ != 0) SkillMgr::getSingleton()->chgSkill3(previewedId_);
  // Runs after the change, so the picker and then the hero form read the new glyph.
  refresh();
  if (world.heroUI) world.heroUI->refresh();
  btnChange_->setEnabled(false);
  world.hideSkillGlyphUI();
  state().onNotify(MESSAGE_CHANGE_GLYPH, toNotifyData(MessageCloseCode));
}

void SkillGlyphUI::menuChangeCallback() {
  changeSkill();
  advanceGuide();
}

bool SkillGlyphUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Name", glyphName_)
      .bind("Info", info_)
      .bind("Icon", icon_)
      .bind("BtnChange", btnChange_)
      .bind("ItemView", itemView_)
      .bound();
}

engine::ControlCallback SkillGlyphUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuChangeCallback", &SkillGlyphUI::menuChangeCallback)
      .on("menuCloseCallback", menuCloseCallback)
      .resolved();
}
