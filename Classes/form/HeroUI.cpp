/*
 * Fills the hero form from the own hero's state and the soldier and skill rows. init loads the
 * layout, sets empty pictures and works out the next level once; refresh then redraws figures,
 * skills and glyph. It runs again when the form enters the scene, when a hero notification arrives
 * and when a skill is selected. Buttons that open or close a form also advance the tutorial.
 */
#include "form/HeroUI.h"

#include "GameWorld.h"
#include "form/AttributeRow.h"
#include "form/FormHelpers.h"
#include "form/HeroSkills.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/SkillInfo.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/NotifyId.h"
#include "kesh/state/Rows.h"

using namespace kesh;

namespace {

HeroInfo& hero() { return HeroMgr::getSingleton()->myHero; }

void menuRefreshCallback(HeroUI*) {
  GameWorld::current()->showSkillGlyphUI();
  advanceGuide();
}

void menuCloseCallback(HeroUI*) {
  GameWorld::current()->hideHeroUI();
  advanceGuide();
}

}  // namespace

bool HeroUI::init() {
  if (!addModalLayout("hero_info.ccbi")) return false;
  startListening();
  engine::SpriteFrame* empty = frameNamed(kEmptySkillFrame);
  // refresh skips slots without a skill, so the empty picture has to be there beforehand.
  for (engine::Sprite* icon : skillIcons_) icon->setFrame(empty);
  glyphIcon_->setFrame(empty);
  // Has to precede refresh, since showFigures reads atTopLevel_.
  explainNextLevel();
  refresh();
  return true;
}

void HeroUI::onEnter() {
  CUINode::onEnter();
  refresh();
}

void HeroUI::explainNextLevel() {
  constexpr int kTextTag = 1;
  unUpgradeTip_->setVisible(false);
  // While the hero can level up, the upgrade tip stays as the layout has it and atTopLevel_ stays
  // false.
  if (HeroMgr::getSingleton()->canLevelUp()) return;

  // A level's successor has the next id. Adding in 64 bits keeps the largest int from overflowing
  // before saturate.
  const SoldierInfo* next = soldierRow(saturate(int64_t{hero().heroid} + 1));
  // Without a next row there is no town hall level to name, so neither tip is filled in and the
  // level reads "Max".
  atTopLevel_ = !next;
  if (!next) return;
  labelOf(*unUpgradeTip_, kTextTag)->setString(localText("hero_unupgrade_tip", next->needtownhall));
  unUpgradeTip_->setVisible(true);
  upgradeTip_->setVisible(false);
}

void HeroUI::refresh() {
  showFigures();
  showSkills();
  showGlyph();
}

void HeroUI::showFigures() {
  const HeroInfo& own = hero();
  heroIcon_->setFrame(frameNamed(formatString("hero_%d", kindOf(own.heroid))));
  level_->setString(atTopLevel_ ? "Max" : intToString(levelOf(own.heroid)));
  AttributeRow(experienceRow_).text(formatString("Exp: %d/%d", own.curexp, own.maxexp)).bar(own.curexp, own.maxexp);
  AttributeRow(hitPointRow_).text(formatString("HP: %d/%d", own.hp, own.maxhp)).bar(own.hp, own.maxhp);
  if (const SoldierInfo* row = soldierRow(own.heroid)) {
    AttributeRow(damageRow_).text(localText("playerupinfo_damage", row->Damage));
  }
}

void HeroUI::showSkills() {
  for (int slot = 0; slot < std::ssize(skillIcons_); ++slot) {
    const int baseId = *hero().skillSlot(slot);
    // An empty slot leaves its picture alone and, if it is the selected one, also the name and
    // description shown before.
    if (baseId == 0) continue;
    showSkillIcon(*skillIcons_[slot], baseId);

    // The slot holds a base id, which has no level; name and description come from the row of
    // level 1.
    const SkillInfo* first = skillRow(saturate(int64_t{baseId} + 1));
    if (slot != selectedSlot_ || !first) continue;
    skillName_->setString(first->name);
    skillDesc_->setString(first->info);
  }
}

void HeroUI::showGlyph() {
  // Unlike the ids in the slots, this one includes its level.
  const SkillInfo* glyph = skillRow(hero().skill3);
  if (!glyph) return;
  showSkillIcon(*glyphIcon_, hero().skill3);
  glyphName_->setString(glyph->name);
  glyphDesc_->setString(glyph->info);
}

bool HeroUI::onNotify(int id, const void*) {
  if (id == NOTIFY_HERO_INFO) refresh();
  return true;
}

void HeroUI::menuSkillCallback(engine::ControlButton* sender) {
  // The buttons' tags count from 1: tag 3 selects slot 2.
  selectedSlot_ = sender->getTag() - 1;
  refresh();
}

void HeroUI::menuChangeCallback() {
  GameWorld::current()->showSkillUI();
  // Hides the form without removing it here, unlike the close button, which goes through
  // hideHeroUI.
  setVisible(false);
  advanceGuide();
}

bool HeroUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("HeroIcon", heroIcon_)
      .bind("Level", level_)
      .bind("HeroAtt1", experienceRow_)
      .bind("HeroAtt2", hitPointRow_)
      .bind("HeroAtt3", damageRow_)
      .bindNumbered("Skill", skillIcons_)
      .bind("Skill4", glyphIcon_)
      .bind("SkillName", skillName_)
      .bind("SkillDesc", skillDesc_)
      .bind("GlyphName", glyphName_)
      .bind("GlyphDesc", glyphDesc_)
      .bind("BtnChange", btnChange_)
      .bind("BtnRefresh", btnRefresh_)
      .bind("UnUpgradeTip", unUpgradeTip_)
      .bind("UpgradeTip", upgradeTip_)
      .bound();
}

engine::ControlCallback HeroUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuSkillCallback", &HeroUI::menuSkillCallback)
      .on("menuChangeCallback", &HeroUI::menuChangeCallback)
      .on("menuRefreshCallback", menuRefreshCallback)
      .on("menuCloseCallback", menuCloseCallback)
      .resolved();
}
