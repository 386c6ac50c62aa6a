#pragma once

#include "Utils/ui/CUINode.h"

namespace engine {
class BitmapLabel;
class ControlButton;
class Sprite;
}  // namespace engine

namespace kesh {
struct BarrackSoldierInfo;
struct SoldierInfo;
}  // namespace kesh

class BarrackUI;

/// A troop's card in the barracks form. As a cell it queues troops of its kind, and as a queue slot it takes troops out
/// of the entry that it shows: one for a tap, and ever more while it is held, until that entry is gone.
class SoldierItem : public CUINode {
 public:
  static constexpr int kNoTroop = -1;

  enum TrainState : unsigned { kAvailable = 1, kUnavailable = 4 };

  static SoldierItem* create(BarrackUI& owner, int troopId, bool isQueueSlot) {
    return engine::create<SoldierItem>(&owner, troopId, isQueueSlot);
  }
  using CUINode::init;
  bool init(BarrackUI* owner, int troopId, bool isQueueSlot);

  /// Brings a cell in line with the barracks shown, its queue and the player's money.
  void refresh();
  /// Makes a slot show a queue entry that waits its turn.
  void showEntry(const kesh::BarrackSoldierInfo& entry);
  /// Adds the clock of the troop in training to that.
  void showProgress(int secondsLeft, int trainTime);

  void onEnter() override;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// Carries the picture. It takes no touches itself.
  engine::ControlButton* btnTrain = nullptr;

 private:
  void addLevelStars();
  void setTrainState(TrainState state);
  void setProgressVisible(bool visible);

  /// The row of the player's level of this kind; null when the table lacks it.
  const kesh::SoldierInfo* troop() const;
  bool fitsInQueue(const kesh::SoldierInfo& troop) const;

  // Each is true when a hold may go on.
  bool addOrDeleteSoldier() { return isQueueSlot_ ? deleteSoldier() : addSoldierToQueue(); }
  bool addSoldierToQueue();
  bool deleteSoldier();

  bool isTouchInBounds(engine::Point point) const { return isTouchInside(point, bounds_); }
  void initScheduleTimer();
  void onHoldTouchCallback(float seconds);
  void stopHold() { unschedule(&SoldierItem::onHoldTouchCallback); }
  void letGo();

  void menuInfoCallback();

  BarrackUI* owner_ = nullptr;
  int troopId_ = kNoTroop;
  bool isQueueSlot_ = false;
  bool locked_ = true;  ///< The barracks' level is too low.
  TrainState trainState_ = kUnavailable;
  engine::Rect bounds_;  ///< At full size, in the parent.

  float holdThreshold_ = 0;
  float holdTime_ = 0;
  int repeats_ = 0;
  int heldTroop_ = kNoTroop;  ///< The troop that the slot showed when the hold began.

  // Of a cell.
  engine::Sprite* trainCost_ = nullptr;
  engine::BitmapLabel* trainCostNum_ = nullptr;
  engine::BitmapLabel* unLockTip_ = nullptr;
  engine::ControlButton* btnInfo_ = nullptr;

  // Of a slot.
  engine::BitmapLabel* trainNums_ = nullptr;
  engine::Sprite* trainProgress_ = nullptr;
  engine::Sprite* trainProgressBg_ = nullptr;
  engine::BitmapLabel* trainTime_ = nullptr;
};
