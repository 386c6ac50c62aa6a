/*
 * Shows one skill's figures together with either its training or its lock, as openedForTraining_
 * decides. A tap on a training button has SkillMgr apply the gain at once; an animation then plays
 * over the form, and its end redraws the form and the list behind it. While it plays,
 * trainingAnimations_ is set, which keeps a second training from starting.
 */
#include "form/SkillInfoUI.h"

#include <utility>

#include "engine/scene/Sprite.h"
#include "form/FormHelpers.h"
#include "form/HeroSkills.h"
#include "form/SkillUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/Ids.h"
#include "kesh/state/HeroMgr.h"

using namespace kesh;

namespace {

constexpr int kPriceTag = 1;

// The number in the name counts from the one-step mode, so that mode for the boy gives
// hero_train_boy_0.ccbi. Any hero kind but TROOP_HERO gets the girl's layout.
std::string trainingLayout(int mode) {
  const bool boy = kindOf(HeroMgr::getSingleton()->myHero.heroid) == TROOP_HERO;
  return formatString("hero_train_%s_%d.ccbi", boy ? "boy" : "girl", mode - SkillMgr::kTrainOneStep);
}

}  // namespace

SkillInfoUI::~SkillInfoUI() {
  // The form can close in the middle of a training, and the timeline must not report its end to a
  // form that is gone.
  if (trainingAnimations_) trainingAnimations_->setDelegate(nullptr);
}

bool SkillInfoUI::init(SkillUI* list, int baseId, bool openedForTraining) {
  if (!addModalLayout("skill_info.ccbi")) return false;
  list_ = list;
  baseId_ = baseId;
  openedForTraining_ = openedForTraining;
  // Comes last because refresh reads baseId_ and openedForTraining_.
  refresh();
  return true;
}

// Ids of a skill's levels follow its base id, so a skill at level 3 has baseId_ + 3.
int SkillInfoUI::learnedId() const { return baseId_ + learnedLevel(baseId_); }

void SkillInfoUI::refresh() {
  const SkillInfo* learned = skillRow(learnedId());
  showSkillIcon(*icon_, baseId_);
  // Without a row for the level, the figures keep what they showed before.
  if (learned) showFigures(*learned);
  if (openedForTraining_) {
    showTraining(learned);
  } else {
    showLock();
  }
}

void SkillInfoUI::showFigures(const SkillInfo& learned) {
  const int experience = trainedExperience(baseId_);
  skillName_->setString(learned.name);
  desc_->setString(learned.info);
  coolDown_->setString(formatDurationMs(learned.cd, true));
  duration_->setString(formatDurationMs(learned.btime1, true));
  level_->setString(intToString(learnedLevel(baseId_)));
  maxLevel_->setString(intToString(learned.maxlevel));
  // The bar shows the experience against what this level needs: 30 of 120 fills a quarter.
  setProgressBar(expProgress_, fractionOf(experience, learned.needexp));
  exp_->setString(intToString(experience));
}

void SkillInfoUI::showTraining(const SkillInfo* learned) {
  infoNode_->setVisible(false);
  // At the highest level there is nothing to train for, so the buttons go and no price is looked
  // up.
  if (!learned || learnedLevel(baseId_) >= learned->maxlevel) return upgradeNode_->setVisible(false);

  const SkillMgr& skills = *SkillMgr::getSingleton();
  const bool allowed = skills.canLevelUp(learnedId());
  upgradeNode_->setVisible(allowed);
  unUpgradeNode_->setVisible(!allowed);
  // The tip names the level the skill asks for. Prices and the next level's text are filled in
  // only when training is allowed.
  if (!allowed) return unUpgradeTip_->setString(localText("skill_unupgrade_tip", learned->needlevel));

  if (const SkillInfo* next = skillRow(learnedId() + 1)) upgradeDesc_->setString(next->info);
  labelOf(*btnTrain_, kPriceTag)->setString(intToString(skills.getSkillTrainGem(learnedId())));
  labelOf(*btnLeap_, kPriceTag)->setString(intToString(skills.getSkillTotalTrainGem(learnedId())));
}

// The view for reading only: the training part is hidden, and the lock's sign and tip depend on
// whether the skill is still locked.
void SkillInfoUI::showLock() {
  constexpr int kLockSignTag = 1;
  const bool locked = isSkillLocked(baseId_);
  infoNode_->getChildByTag(kLockSignTag)->setVisible(locked);
  if (locked) unLockTip_->setString(localText("skill_unlock_tip", unlockLevel(baseId_)));
  unUpgradeTip_->setVisible(false);
  upgradeNode_->setVisible(false);
  infoNode_->setVisible(true);
}

void SkillInfoUI::menuTrainCallback(engine::ControlButton* sender) {
  // A training is still playing, so this tap is dropped, without moving the guide on either.
  if (trainingAnimations_) return;
  const int mode = sender->getTag();
  if (mode == SkillMgr::kTrainOneStep || mode == SkillMgr::kTrainToNextLevel) {
    int missingGems = 0;
    const int gained = SkillMgr::getSingleton()->upgradeSkill(missingGems, learnedId(), mode);
    if (gained > 0) playTraining(mode, gained);
  }
  advanceGuide();
}

void SkillInfoUI::playTraining(int mode, int gained) {
  constexpr int kGainTag = 1;
  enum GainTag { kIcon = 1, kText };
  training_ = loadLayout(trainingLayout(mode), &trainingAnimations_);
  // Without the animation no end will be reported, so the new figures are shown right away.
  if (!training_) return refresh();

  const engine::Node& gain = *training_->getChildByTag(kGainTag);
  showSkillIcon(*gain.getChildByTag<engine::Sprite>(kIcon), baseId_);
  labelOf(gain, kText)->setString(localText("skill_exp_add_tip", gained));
  trainingAnimations_->setDelegate(this);
  addChild(training_);
  enableTraining(false);
}

// Only the end of the training's own timeline counts. Resetting trainingAnimations_ lifts the
// block in menuTrainCallback, and the figures, left alone during the animation, now catch up with
// the experience gained.
void SkillInfoUI::completedAnimationSequenceNamed(std::string_view name) {
  if (name != "train_skill_am") return;
  removeChild(std::exchange(training_, nullptr));
  trainingAnimations_.reset();
  enableTraining(true);
  refresh();
  list_->refresh();
  advanceGuide();
}

void SkillInfoUI::enableTraining(bool enabled) {
  btnTrain_->setEnabled(enabled);
  btnLeap_->setEnabled(enabled);
}

void SkillInfoUI::menuCloseCallback() { list_->hideSkillInfoUI(); }

bool SkillInfoUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Name", skillName_)
      .bind("Level", level_)
      .bind("MaxLevel", maxLevel_)
      .bind("Exp", exp_)
      .bind("ExpProgress", expProgress_)
      .bind("CoolDown", coolDown_)
      .bind("Duration", duration_)
      .bind("Desc", desc_)
      .bind("UpgradeDesc", upgradeDesc_)
      .bind("Icon", icon_)
      .bind("BtnTrain", btnTrain_)
      .bind("BtnLeap", btnLeap_)
      .bind("UnUpgradeTip", unUpgradeTip_)
      .bind("UnLockTip", unLockTip_)
      .bind("UnUpgradeNode", unUpgradeNode_)
      .bind("InfoNode", infoNode_)
      .bind("UpgradeNode", upgradeNode_)
      .bound();
}

engine::ControlCallback SkillInfoUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuTrainCallback", &SkillInfoUI::menuTrainCallback)
      .on("menuCloseCallback", &SkillInfoUI::menuCloseCallback)
      .resolved();
}
