/*
 * Fills a strip with a row for each skill kind, where the player equips three skills, looks at one
 * in detail or trains it. A row's button event first passes the list's isTap, which tells a tap
 * from a scroll, and then reaches selectSkill or showSkillInfoUI. What is equipped lives in
 * HeroMgr's hero and not in the form, so a choice goes out through the server object, and refresh
 * redraws the slots and rows from the hero's state.
 */
#include "form/SkillUI.h"

#include <algorithm>
#include <utility>

#include "GameWorld.h"
#include "engine/actions/Actions.h"
#include "form/FormHelpers.h"
#include "form/HeroSkills.h"
#include "form/HeroUI.h"
#include "form/SkillInfoUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/Ids.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/NotifyId.h"

using namespace kesh;

namespace {

enum IconTag { kLock = 1, kLevelPlate };

constexpr float kSlotMoveSeconds = 0.1f;

// Copies the three slots in slot order, with 0 for an empty one. selectSkill relies on the copy,
// as it goes on reading the old order while it sends the new one.
std::array<int, 3> equippedSkills() {
  const HeroInfo& hero = HeroMgr::getSingleton()->myHero;
  return {hero.skill0, hero.skill1, hero.skill2};
}

void menuBackCallback(SkillUI*) {
  GameWorld& world = *GameWorld::current();
  world.hideSkillUI();
  if (world.heroUI) world.heroUI->setVisible(true);
  advanceGuide();
}

void menuCloseCallback(SkillUI*) {
  GameWorld::current()->hideSkillUI();
  GameWorld::current()->hideHeroUI();
}

}  // namespace

bool SkillItem::init(SkillUI* list, int baseId) {
  if (!addLayout("skill_item")) return false;
  list_ = list;
  baseId_ = baseId;
  setScale(getDesignScale());

  const ImgMgr& images = *ImgMgr::getSingleton();
  setButtonFrame(btnSkill_, images.getFrame(skillFrameName(baseId)));
  btnSkill_->setBackgroundFrame(engine::ControlState::Disabled, images.getFrame(skillFrameName(baseId) + "_0"));
  // A row's id is the base id plus the level, so level 3 of a kind is found at baseId + 3. Without
  // such a row the name keeps the layout's text.
  if (const SkillInfo* learned = skillRow(baseId + learnedLevel(baseId))) skillName_->setString(learned->name);
  if (isOpen()) return true;

  // A kind that is not open yet is stripped down once here. refresh returns early for it, so it
  // does not turn these parts on again.
  btnSkill_->setEnabled(false);
  btnSkill_->getChildByTag(kLock)->setVisible(false);
  btnSkill_->getChildByTag(kLevelPlate)->setVisible(false);
  skillName_->setVisible(false);
  skillLevel_->setVisible(false);
  btnTrain_->setEnabled(false);
  return true;
}

// Kinds are counted from kFirstSkillKind. With openSlotCount at 5, the kinds at offsets 0 to 4 are
// open and the one at offset 5 is not.
bool SkillItem::isOpen() const {
  return kindOf(baseId_) - HeroInfo::kFirstSkillKind < SkillMgr::getSingleton()->openSlotCount;
}

void SkillItem::refresh() {
  if (!isOpen()) return;
  const int level = learnedLevel(baseId_);
  const SkillInfo* learned = skillRow(baseId_ + level);
  const bool locked = isSkillLocked(baseId_);
  btnSkill_->getChildByTag(kLock)->setVisible(locked);
  skillLevel_->setString(locked ? "" : formatString("Lv.%d", level));
  // Training needs an unlocked skill, a table row and a level to grow into: at level 5 with a
  // maxlevel of 5 the button is disabled.
  btnTrain_->setEnabled(!locked && learned && level < learned->maxlevel);
}

void SkillItem::menuSkillCallback(engine::ControlButton* sender, engine::ControlEvent event) {
  if (list_->isTap(*sender, event) && !isSkillLocked(baseId_)) list_->selectSkill(baseId_);
}

void SkillItem::menuInfoCallback(engine::ControlButton* sender, engine::ControlEvent event) {
  if (!list_->isTap(*sender, event) || tutorial().isEquVal(GuideMgr::kHeroStep)) return;
  list_->showSkillInfoUI(baseId_, false);
}

void SkillItem::menuTrainCallback(engine::ControlButton* sender, engine::ControlEvent event) {
  if (list_->isTap(*sender, event)) list_->showSkillInfoUI(baseId_, true);
}

bool SkillItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("SkillName", skillName_)
      .bind("SkillLevel", skillLevel_)
      .bind("BtnSkill", btnSkill_)
      .bind("BtnTrain", btnTrain_)
      .bound();
}

engine::ControlCallback SkillItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuInfoCallback", &SkillItem::menuInfoCallback)
      .on("menuTrainCallback", &SkillItem::menuTrainCallback)
      .on("menuSkillCallback", &SkillItem::menuSkillCallback)
      .resolved();
}

bool SkillUI::init() {
  if (!addModalLayout("hero_skill.ccbi") || !addStrip()) return false;
  startListening();
  // Read once, after the layout has assigned the buttons and before an animation can move them.
  // The scale of the first button stands for all three.
  std::ranges::transform(slotButtons_, slotPositions_.begin(), &engine::Node::getPosition);
  slotScale_ = slotButtons_[0]->getScaleX();
  refresh();
  return true;
}

bool SkillUI::addStrip() {
  constexpr float kRowWidth = 120;
  constexpr float kGap = 10;
  const engine::Size view = itemView_->getContentSize();
  // At a design scale of 1 the pitch is 130, which puts the rows at x 65, 195, 325 and so on.
  const float pitch = kRowWidth * getDesignScale() + kGap;

  strip_ = engine::ScrollView::create(view);
  strip_->setDirection(engine::ScrollDirection::Horizontal);
  strip_->setDelegate(&drag_);
  for (int i = 0; i < HeroInfo::kSkillKinds; ++i) {
    SkillItem* row = SkillItem::create(*this, makeId(HeroInfo::kFirstSkillKind + i, 0));
    if (!row) return false;
    row->setPosition(static_cast<float>(i) * pitch + pitch / 2, view.height / 2);
    strip_->addChild(row);
    rows_.push_back(row);
  }
  strip_->setContentSize({pitch * HeroInfo::kSkillKinds, view.height});
  itemView_->addChild(strip_);
  return true;
}

void SkillUI::refresh() {
  const auto equipped = equippedSkills();
  for (int slot = 0; slot < kSlots; ++slot) {
    const int baseId = equipped[slot];
    setButtonFrame(slotButtons_[slot], frameNamed(baseId != 0 ? skillFrameName(baseId) : kEmptySkillFrame));
    slotButtons_[slot]->setTag(baseId);
  }
  for (SkillItem* row : rows_) row->refresh();
}

void SkillUI::selectSkill(int baseId) {
  const auto equipped = equippedSkills();
  if (std::ranges::find(equipped, baseId) != equipped.end()) return;

  int slot = static_cast<int>(std::ranges::find_if(equipped, [](int id) { return id <= 0; }) - equipped.begin());
  // With A, B and C equipped and D chosen, B goes to slot 0 and C to slot 1, and the loop leaves
  // slot at 2 for D, so A drops out. With a free slot this part is skipped.
  if (slot == kSlots) {
    for (slot = 0; slot < kSlots - 1; ++slot) {
      server().selectSkill(equipped[slot + 1], slot);
      slideFromNextSlot(slot);
    }
  }
  server().selectSkill(baseId, slot);
  bump(slot);

  refresh();
  if (HeroUI* heroForm = GameWorld::current()->heroUI) heroForm->refresh();
  advanceGuide();
}

// Puts the button where the next slot rests and lets it glide home. It uses the saved positions
// because a button may still be moving. The last slot has no next one and must not be passed.
void SkillUI::slideFromNextSlot(int slot) {
  slotButtons_[slot]->setPosition(slotPositions_[slot + 1]);
  slotButtons_[slot]->runAction(engine::actions::moveTo(kSlotMoveSeconds, slotPositions_[slot]));
}

void SkillUI::bump(int slot) {
  using namespace engine::actions;
  // Both scales are absolute and built on slotScale_, so a bump that starts during another does
  // not add to it. A button that rests at 1 grows to 1.2 and returns.
  constexpr float kGrowth = 0.2f;
  slotButtons_[slot]->runAction(
      sequence({scaleTo(kSlotMoveSeconds, slotScale_ + kGrowth), scaleTo(kSlotMoveSeconds, slotScale_)}));
}

void SkillUI::showSkillInfoUI(int baseId, bool openedForTraining) {
  if (detail_) return;
  detail_ = SkillInfoUI::create(*this, baseId, openedForTraining);
  addChild(detail_);
}

void SkillUI::hideSkillInfoUI() {
  // detail_ is cleared before the panel is removed, so no pointer to it stays behind and
  // showSkillInfoUI can open the next one.
  removeChild(std::exchange(detail_, nullptr));
  // A panel that is closed during its animation has not reported that training yet.
  refresh();
}

bool SkillUI::isTap(const engine::ControlButton& sender, engine::ControlEvent event) {
  // Rows that are scrolled out of itemView_ still exist beside it, so the touch point is checked
  // against the visible part as well.
  return drag_.isTap(event, *strip_) && isPointInside(sender.getLastTouchPoint(), *itemView_);
}

bool SkillUI::onNotify(int id, const void*) {
  if (id == NOTIFY_RANDSKILL) engine::log("NOTIFY_RANDSKILL");
  if (id == NOTIFY_RANDSKILLx10) engine::log("NOTIFY_RANDSKILLx10");
  return true;
}

bool SkillUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bindNumbered("BtnSkill", slotButtons_)
      .bind("ItemView", itemView_)
      .bind("BtnBack", idle_.btnBack)
      .bind("BtnClose", idle_.btnClose)
      // No layout of ours has these, and nothing reads them.
      .in({})
      .bind("TrainGems", idle_.trainGems)
      .bind("LeapGems", idle_.leapGems)
      .bind("BtnTrain", idle_.btnTrain)
      .bind("BtnLeap", idle_.btnLeap)
      .bound();
}

engine::ControlCallback SkillUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuBackCallback", menuBackCallback)
      .on("menuCloseCallback", menuCloseCallback)
      .resolved();
}
