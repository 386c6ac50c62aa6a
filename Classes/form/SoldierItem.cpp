/*
 * Turns touches on a troop's card into troops added to or taken from a barracks queue. A touch
 * moves one troop at once, and if that succeeds a timer moves more, in growing bursts, until the
 * finger lifts, a move is refused or the card changes. Each move goes to the shared game state and
 * then has the owner redraw its queue, which can close the form or give this item another entry.
 * Code that runs after a redraw therefore checks the item again before it goes on.
 */
#include "form/SoldierItem.h"

#include <cstdint>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "form/BarrackUI.h"
#include "form/FormHelpers.h"
#include "form/NotifyUI.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/buildings/Building.h"

using namespace engine;
using namespace kesh;

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kFirstRepeatSeconds = 0.5f;
constexpr float kRepeatSeconds = 0.1f;

/// How many troops one step of a hold moves, once it has moved this many.
constexpr int burstAfter(int repeats) {
  // The count covers the hold and not the first tap. It runs 0 to 10 by ones, then 13, 16, 19, 22
  // by threes, then 26 to 42 by fours, and by fives from there.
  if (repeats <= 9) return 1;
  if (repeats <= 21) return 3;
  return repeats <= 41 ? 4 : 5;
}

}  // namespace

bool SoldierItem::init(BarrackUI* owner, int troopId, bool isQueueSlot) {
  owner_ = owner;
  troopId_ = troopId;
  isQueueSlot_ = isQueueSlot;
  if (!addModalLayout(isQueueSlot ? "train_item.ccbi" : "soldier_item.ccbi")) return false;
  // The stars are placed below unLockTip_, which a queue slot's layout does not have.
  if (!isQueueSlot) addLevelStars();
  btnTrain->setTouchEnabled(false);
  // Scaling works about the anchor, so a pressed card shrinks towards its middle.
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void SoldierItem::addLevelStars() {
  constexpr Point kFirstStar{8, 50};
  constexpr float kStarPitch = 17;

  // The last digit of the troop's id is its level. An id that ends in 3 gives stars at x 8, 25 and
  // 42, while 0 and 1 give none.
  const int level = state().getMySoldierLevel(troopId_) % 10;
  if (level <= 1) return;
  for (int i = 0; i < level; ++i) {
    Sprite* star = Sprite::createWithFrame(frameNamed("player_star"));
    star->setAnchorPoint({0, 0});
    star->setPosition(kFirstStar + Point(kStarPitch * static_cast<float>(i), 0));
    btnTrain->addChild(star, unLockTip_->getZOrder() - 1);
  }
}

const SoldierInfo* SoldierItem::troop() const {
  return PersonMgr::getSingleton()->getSoldierInfo(state().getMySoldierLevel(troopId_));
}

bool SoldierItem::fitsInQueue(const SoldierInfo& troop) const {
  const BarrackInfo* queue = owner_->queue();
  // The sum is made in 64 bits so that large values cannot overflow. With 18 of 20 places queued,
  // a troop of 2 fits and one of 5 does not.
  return queue && int64_t{troop.HousingSpace} + owner_->queuedSpace() <= queue->maxNums;
}

void SoldierItem::refresh() {
  if (isQueueSlot_) return;
  const SoldierInfo* row = troop();
  const Building* barracks = owner_->barracks();
  const bool known = row && barracks;

  // Unlocked implies that both the row and the barracks exist, and the dereferences of row below
  // depend on that. locked_ also has to be set before setTrainState, which picks the picture by
  // it.
  locked_ = !known || levelOf(barracks->info.ID) < row->BarrackLevel;
  unLockTip_->setVisible(known && locked_);
  trainCost_->setVisible(!locked_);
  trainCostNum_->setVisible(!locked_);
  if (!locked_) {
    showPrice(trainCostNum_, row->TrainingCost, row->TrainingResource);
  } else if (known) {
    unLockTip_->setString(localText("barrack_level", row->BarrackLevel));
  }
  setTrainState(!locked_ && fitsInQueue(*row) ? kAvailable : kUnavailable);
}

void SoldierItem::showEntry(const BarrackSoldierInfo& entry) {
  troopId_ = entry.soldierId;
  setTrainState(kAvailable);
  // Callers that want the clock must call showProgress after this, as the progress parts are
  // hidden again here.
  trainNums_->setString(formatString("%dx", static_cast<int>(entry.nums)));
  setProgressVisible(false);
}

void SoldierItem::showProgress(int secondsLeft, int trainTime) {
  setProgressVisible(true);
  trainTime_->setString(formatDuration(secondsLeft, true));
  setProgressScale(trainProgress_, 1 - fractionOf(secondsLeft, trainTime));
}

void SoldierItem::setProgressVisible(bool visible) {
  trainTime_->setVisible(visible);
  trainProgress_->setVisible(visible);
  trainProgressBg_->setVisible(visible);
}

void SoldierItem::setTrainState(TrainState trainState) {
  trainState_ = trainState;
  // For kind 3 the picture is player1_3 when available, player1_3_1 when locked and player1_3_0
  // when the queue has no room.
  const char* look = trainState == kAvailable ? "" : locked_ ? "_1" : "_0";
  btnTrain->setBackground(ControlState::Normal, makePortrait(formatString("player1_%d%s", kindOf(troopId_), look)));
}

bool SoldierItem::addSoldierToQueue() {
  const SoldierInfo* row = troop();
  if (!row || !fitsInQueue(*row)) {
    setTrainState(kUnavailable);
    return false;
  }

  // fitsInQueue has returned true, so the queue is not null here.
  if (state().addSoldier2Barrack(owner_->queue()->barrackId, state().getMySoldierLevel(troopId_)) == RESULT_NOOIL) {
    NotifyUI::note(localText("barrack_nooil"));
    tutorial().targetControl.reset();
    return false;
  }

  owner_->refreshQueue();
  // That may have closed the form, which keeps its items until the frame ends.
  if (!isRunning()) return false;
  if (tutorial().isGuiding() && state().troopSpaceUsed >= state().troopSpaceMax) {
    tutorial().next();
    return false;
  }
  return true;
}

bool SoldierItem::deleteSoldier() {
  const BarrackInfo* queue = owner_->queue();
  if (!queue) return false;
  const int entry = troopId_;
  state().delSoldier2Barrack(queue->barrackId, entry);
  owner_->refreshQueue();
  // A queue has one entry of an id, though troops of a kind paid at two levels are two. Once this one is gone, the
  // redraw gives the slot the next entry, which the hold must leave alone.
  return isRunning() && isVisible() && troopId_ == entry;
}

void SoldierItem::onEnter() {
  CUINode::onEnter();
  // Measured once, before a press can shrink the card, so the touch area keeps its full size. The
  // item must have its position before it enters the scene.
  bounds_ = boundingBox();
}

void SoldierItem::onExit() {
  stopHold();
  CUINode::onExit();
}

/// Every item claims every touch, so none may swallow it.
void SoldierItem::registerWithTouchDispatcher() { touchDispatcher().addTargeted(this, getTouchPriority(), false); }

bool SoldierItem::ccTouchBegan(Touch* touch) {
  // Returning true claims the touch even when it is ignored, so the item still hears of its end.
  if (!isVisible() || trainState_ == kUnavailable || owner_->isSliding()) return true;
  initScheduleTimer();
  if (!isTouchInBounds(touch->startLocation)) return true;

  if (!isQueueSlot_) setScale(kPressedScale);
  // Noted before the first move, since the redraw after it may change troopId_. The hold compares
  // the two and stops when they differ.
  heldTroop_ = troopId_;
  if (addOrDeleteSoldier()) schedule(&SoldierItem::onHoldTouchCallback);
  SoundMgr::getSingleton()->playButtonSound();
  return true;
}

void SoldierItem::ccTouchEnded(Touch* touch) {
  // The panel may have slid away under a finger that stayed down.
  if (isTouchInBounds(touch->startLocation) || owner_->isSliding()) letGo();
}

void SoldierItem::ccTouchCancelled(Touch*) { letGo(); }

void SoldierItem::letGo() {
  setScale(1);
  stopHold();
}

void SoldierItem::initScheduleTimer() {
  holdThreshold_ = kFirstRepeatSeconds;
  holdTime_ = 0;
  repeats_ = 0;
}

void SoldierItem::onHoldTouchCallback(float seconds) {
  // Training may end the held entry too, and the redraw then gives the slot the next one.
  if (!isVisible() || owner_->isSliding() || troopId_ != heldTroop_) return stopHold();
  holdTime_ += seconds;
  if (holdTime_ <= holdThreshold_) return;

  // The size of a burst is fixed when it starts, although repeats_ grows inside it: from 19 it
  // moves three and ends at 22.
  for (int left = burstAfter(repeats_); left > 0; --left, ++repeats_) {
    if (!addOrDeleteSoldier()) {
      stopHold();
      break;
    }
  }
  holdTime_ = 0;
  holdThreshold_ = kRepeatSeconds;
  SoundMgr::getSingleton()->playButtonSound();
}

void SoldierItem::menuInfoCallback() {
  if (tutorial().targetControl.get() == btnTrain || owner_->isSliding()) return;
  // Must be set before the form opens, because SoldierUI reads it while it initialises.
  state().infoSoldierId = troopId_;
  owner_->setVisible(false);
  GameWorld::current()->showSoldierUI();
}

bool SoldierItem::onAssignCCBMemberVariable(Ref*, std::string_view name, Node* node) {
  return MemberBinder(name, node)
      .bind("BtnTrain", btnTrain)
      .in({"soldier_item.ccbi"})
      .bind("TrainCost", trainCost_)
      .bind("TrainCostNum", trainCostNum_)
      .bind("UnLockTip", unLockTip_)
      .bind("BtnInfo", btnInfo_)
      .in({"train_item.ccbi"})
      .bind("TrainNums", trainNums_)
      .bind("TrainProgress", trainProgress_)
      .bind("TrainProgressBg", trainProgressBg_)
      .bind("TrainTime", trainTime_)
      .bound();
}

ControlCallback SoldierItem::onResolveCCBCCControlSelector(Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuInfoCallback", &SoldierItem::menuInfoCallback).resolved();
}
