/*
 * Declares the panel that SkillUI creates for one skill, adds as its child and takes away again in
 * hideSkillInfoUI. The panel receives its nodes from a layout by name, hears of finished
 * animations as their delegate, and keeps the skill's base id together with a pointer back to the
 * list.
 */
#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"

class SkillUI;

namespace kesh {
struct SkillInfo;
}

/// One skill in detail, as a panel inside the skill list. Opened for training, it sells experience for gems.
class SkillInfoUI : public CUINode, public engine::AnimationDelegate {
 public:
  static SkillInfoUI* create(SkillUI& list, int baseId, bool openedForTraining) {
    return engine::create<SkillInfoUI>(&list, baseId, openedForTraining);
  }
  ~SkillInfoUI() override;
  using CUINode::init;
  bool init(SkillUI* list, int baseId, bool openedForTraining);

  void refresh();

  void completedAnimationSequenceNamed(std::string_view name) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  int learnedId() const;
  void showFigures(const kesh::SkillInfo& learned);
  // Takes a pointer where showFigures takes a reference, so a skill without a learned row can be
  // passed here as null but must not reach showFigures.
  void showTraining(const kesh::SkillInfo* learned);
  void showLock();
  void playTraining(int mode, int gained);
  void enableTraining(bool enabled);

  void menuTrainCallback(engine::ControlButton* sender);
  void menuCloseCallback();

  engine::BitmapLabel* skillName_ = nullptr;
  engine::BitmapLabel* level_ = nullptr;
  engine::BitmapLabel* maxLevel_ = nullptr;
  engine::BitmapLabel* exp_ = nullptr;
  engine::NineSliceSprite* expProgress_ = nullptr;
  engine::BitmapLabel* coolDown_ = nullptr;
  engine::BitmapLabel* duration_ = nullptr;
  engine::BitmapLabel* desc_ = nullptr;
  engine::BitmapLabel* upgradeDesc_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::ControlButton* btnTrain_ = nullptr;
  engine::ControlButton* btnLeap_ = nullptr;
  engine::BitmapLabel* unUpgradeTip_ = nullptr;
  engine::BitmapLabel* unLockTip_ = nullptr;
  engine::Node* unUpgradeNode_ = nullptr;
  engine::Node* infoNode_ = nullptr;
  engine::Node* upgradeNode_ = nullptr;

  SkillUI* list_ = nullptr;
  // The id of the skill's kind at level 0. The list adds the learned level to such an id to find a
  // table row, so level 3 is at baseId_ + 3.
  int baseId_ = 0;
  bool openedForTraining_ = false;
  /// Both are set while the hero is shown training.
  engine::Node* training_ = nullptr;
  Animations trainingAnimations_;
};
