#pragma once

#include <string_view>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "kesh/shell/StateListener.h"

class RowTable;

/// The list of achievements, under the total of stars earned.
class AchievementUI : public CUINode, public kesh::StateListener {
 public:
  static AchievementUI* create() { return engine::create<AchievementUI>(); }
  bool init() override;

  /// Rewrites the total of stars; the rows stay as they are.
  void refresh();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void reload();
  void menuCloseCallback();
  void menuGameCenterCallback() {}

  std::vector<int> types_;  ///< From the top row down.
  RowTable* table_ = nullptr;
  engine::Node* loading_ = nullptr;  ///< Null when the list was known already.
  engine::BitmapLabel* completed_ = nullptr;
  engine::Layer* achievementView_ = nullptr;
  engine::Node* gameCenterNode_ = nullptr;
};

/// One achievement: its stars, and the way to the next one or the button that claims it.
class AchievementItem : public CUINode {
 public:
  static AchievementItem* create(int type, engine::Size achievementViewSize) {
    return engine::create<AchievementItem>(type, achievementViewSize);
  }
  using CUINode::init;
  bool init(int type, engine::Size achievementViewSize);

  void refresh();

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void showProgress();
  void getRewardsCallback();

  int type_ = 0;
  engine::Sprite* completeStars_ = nullptr;
  engine::BitmapLabel* name_ = nullptr;
  engine::BitmapLabel* desc_ = nullptr;
  engine::NineSliceSprite* progressCompleted_ = nullptr;
  engine::NineSliceSprite* progressCompletedBg_ = nullptr;
  engine::BitmapLabel* completed_ = nullptr;
  engine::BitmapLabel* rewardsExp_ = nullptr;
  engine::BitmapLabel* rewardsGems_ = nullptr;
  engine::ControlButton* getReward_ = nullptr;
  engine::BitmapLabel* completedTip_ = nullptr;
  engine::Node* statusNode_ = nullptr;
};
