/*
 * Runs the training form: a grid of troop cells, a strip of queue slots and an offer to finish the
 * queue at once. The form keeps no copy of the queue, just barrackId_, by which the queue and the
 * building are looked up on each use; a new id followed by refreshQueue() is enough to show other
 * barracks. That redraw runs at opening, on a timer, after a switch and after a finished queue.
 * The layout, slots and cells must exist before it, since it draws through them.
 */
#include "form/BarrackUI.h"

#include <algorithm>
#include <cstdint>

#include "GameWorld.h"
#include "Utils/ui/CRectLayer.h"
#include "engine/Engine.h"
#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "form/SoldierItem.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using namespace engine;
using namespace kesh;

namespace {

constexpr Size kItemSize{120, 124};
constexpr float kSlotGap = 5;
constexpr int kCellColumns = 5;
constexpr int kCellRows = 2;
constexpr int kPriceTag = 1;

constexpr float kRefreshSeconds = 1;
constexpr float kSlideSeconds = 0.12f;
constexpr float kFlashSeconds = 0.2f;

/// The housing space of the army that the tutorial has the player train.
constexpr int kFirstArmySpace = 20;

/// The barracks that are not being upgraded, in ascending order.
std::vector<int> usableBarracks() {
  // prevBarrack() and nextBarrack() search the result by bisection, so they depend on the map
  // handing out its ids in ascending order.
  std::vector<int> ids;
  for (const auto& [id, queue] : state().myBarracks) {
    if (!queue.upgrading) ids.push_back(id);
  }
  return ids;
}

}  // namespace

bool BarrackUI::init() {
  const Building* selected = scene().curBuilding;
  const BarrackInfo* selectedQueue = selected ? selected->getBarrackInfo() : nullptr;
  // The order counts: the selection is checked before any layout is loaded, and the slots and
  // cells need the views that the layout binds.
  if (!selectedQueue || !addModalLayout("barracks_train.ccbi") || !addSlots() || !addCells()) return false;
  startListening();
  clipPanel();

  barrackId_ = selectedQueue->barrackId;
  if (usableBarracks().size() <= 1) {
    btnPrev_->setVisible(false);
    btnNext_->setVisible(false);
  }
  // The form is not running yet at this point, so the tutorial check at the end of refreshQueue()
  // is left to a later tick.
  refreshQueue();
  schedule(&BarrackUI::refreshBarrack, kRefreshSeconds);
  return true;
}

bool BarrackUI::addSlots() {
  // Slots are placed from the right edge leftwards, which puts the first entry of the queue
  // rightmost. In a view 620 wide they stand at x = 500, 375, 250, 125 and 0.
  float x = trainView_->getContentSize().width - kItemSize.width;
  for (SoldierItem*& slot : slots_) {
    slot = SoldierItem::create(*this, SoldierItem::kNoTroop, true);
    if (!slot) return false;
    slot->setPosition(x, 0);
    trainView_->addChild(slot);
    x -= kItemSize.width + kSlotGap;
  }
  return true;
}

bool BarrackUI::addCells() {
  const Size view = soldierView_->getContentSize();
  // The view is divided into 5 by 2 equal fields with an item centred in each. A view of 700 by
  // 300 has fields of 140 by 150, and the first item goes to (10, 163), in the top left field.
  const Size pitch(view.width / kCellColumns, view.height / kCellRows);
  const Point first((pitch.width - kItemSize.width) / 2, view.height - (pitch.height + kItemSize.height) / 2);
  for (int i = 0; i < kTroopKindCount; ++i) {
    SoldierItem* cell = SoldierItem::create(*this, makeId(kFirstTroopKind + i, 1), false);
    if (!cell) return false;
    const auto column = i % kCellColumns;
    // Whole-number division, done before the conversion to float: cell 7 lands in column 2 of row
    // 1, one field below the top row.
    const auto row = i / kCellColumns;
    cell->setPosition(first.x + static_cast<float>(column) * pitch.width,
                      first.y - static_cast<float>(row) * pitch.height);
    soldierView_->addChild(cell);
    cells.push_back(cell);
  }
  return true;
}

/// Moves the panel into a window of its own size, out of which it can slide.
void BarrackUI::clipPanel() {
  const Size size = backLayer_->getContentSize();
  CRectLayer* window = CRectLayer::create(size, true);
  // The window stands in for the panel in its parent, with the same size, position and z order. It
  // has to be placed by its centre, as the panel is.
  window->setAnchorPoint({0.5f, 0.5f});
  window->ignoreAnchorPointForPosition(false);
  window->setPosition(backLayer_->getPosition());
  backLayer_->getParent()->addChild(window, backLayer_->getZOrder());

  // The panel's old position was in its former parent's coordinates. Inside the window its resting
  // place is the window's centre, from which the slides are measured.
  home_ = Point(size.width / 2, size.height / 2);
  window->addChild(backLayer_);
  backLayer_->setPosition(home_);

  flash_ = NineSliceSprite::create(frameNamed("uibg_b_2"));
  flash_->setPreferredSize(size);
  flash_->setPosition(home_);
  // Invisible at rest; slideOut() fades it in and out. It is the panel's sibling, not its child,
  // so it stays in place while the panel moves beneath it.
  flash_->setOpacity(0);
  window->addChild(flash_, backLayer_->getZOrder() + 1);
}

// Searches the scene's present buildings on each call, because a kept pointer would dangle once
// the base is replaced.
Building* BarrackUI::barracks() const {
  for (const auto& building : scene().buildings) {
    const BarrackInfo* own = building->getBarrackInfo();
    if (own && own->barrackId == barrackId_) return building.get();
  }
  return nullptr;
}

BarrackInfo* BarrackUI::queue() const { return state().getBarrackInfo(barrackId_); }

int BarrackUI::queuedSpace() const {
  const BarrackInfo* shown = queue();
  if (!shown) return 0;
  int64_t space = 0;
  for (const auto& entry : shown->soldiers) {
    const SoldierInfo* troop = PersonMgr::getSingleton()->getSoldierInfo(entry.soldierId);
    // The product is widened before it is taken, so large counts do not overflow on the way to
    // saturate(). Ten troops of 1 space and four of 5 make 30; an id without troop data adds
    // nothing.
    if (troop) space += int64_t{troop->HousingSpace} * entry.nums;
  }
  return saturate(space);
}

// In this form the panel's actions come from slideOut() alone, so a running action means a slide.
bool BarrackUI::isSliding() const { return backLayer_->numberOfRunningActions() > 0; }

void BarrackUI::refreshQueue() {
  const BarrackInfo* shown = queue();
  // Without a queue the form keeps its last picture.
  if (!shown) return;

  for (SoldierItem* cell : cells) cell->refresh();
  refreshSlots(*shown);
  refreshFinishOffer(*shown);
  trainNums_->setString(localText("barrack_title", queuedSpace(), static_cast<int>(shown->maxNums)));
  troopsSpace_->setString(formatString("%d/%d", state().troopSpaceUsed, state().troopSpaceMax));

  // A form that is still being set up cannot be closed, and would move the tutorial on a second time later.
  if (isRunning() && tutorial().isGuiding() && state().countTroopSpace() >= kFirstArmySpace) {
    // Stands at the end of the method, so that no drawing follows the closing of the form.
    menuCloseCallback();
    advanceGuide();
  }
}

void BarrackUI::refreshSlots(const BarrackInfo& queue) {
  trainNode_->setVisible(!queue.soldiers.empty());
  // Entries and slots advance together: a queue of 3 fills the first three slots and hides the
  // other two, and entries past the fifth are not drawn. The iterator is read for visible slots
  // alone, as it is at the end for the others.
  auto entry = queue.soldiers.begin();
  for (SoldierItem* slot : slots_) {
    slot->setVisible(entry != queue.soldiers.end());
    if (slot->isVisible()) slot->showEntry(*entry++);
  }
  // The head of the queue is the entry in training, so the first slot alone shows progress.
  if (!queue.soldiers.empty()) slots_.front()->showProgress(queue.lastTime, queue.soldiers.front().trainTime);
}

void BarrackUI::refreshFinishOffer(const BarrackInfo& queue) {
  const bool training = !queue.soldiers.empty();
  // Added in 64 bits, since queuedSpace() may already be at the top of the int range. A count of
  // 180 and a queue of 30 exceed a maximum of 200, so the tip appears and the finish button is
  // disabled below.
  const bool campsTooSmall = int64_t{state().countTroopSpace()} + queuedSpace() > state().troopSpaceMax;
  troopsFullTip_->setVisible(training && campsTooSmall);
  btnFinishTrain->setVisible(training);
  // The button and the tip are hidden by now, so the time and the price may stay out of date.
  if (!training) return;

  // Read once, so that the time shown and the gem price belong to the same moment.
  const int64_t seconds = queue.secondsToFinish();
  totalTime_->setString(formatDuration(seconds, true));
  labelOf(*btnFinishTrain, kPriceTag)->setString(intToString(LogicInfo::countTime2Gem(seconds)));
  btnFinishTrain->setEnabled(!campsTooSmall);
}

// A positive distance sends the panel off to the right, and the previous barracks then come in
// from the left.
void BarrackUI::menuPrevBarrackCallback() { slideOut(backLayer_->getContentSize().width); }

void BarrackUI::menuNextBarrackCallback() { slideOut(-backLayer_->getContentSize().width); }

void BarrackUI::slideOut(float distance) {
  using namespace actions;
  // A tap during a slide is dropped; a second sequence would pull at the same panel and switch the
  // barracks twice.
  if (isSliding()) return;
  // The barracks change between the two moves, when the panel has left the window. The slide takes
  // 0.24 seconds and the flash 0.4, with its peak at 0.2, while the new panel is coming in.
  backLayer_->runAction(sequence({moveTo(kSlideSeconds, home_ + Point(distance, 0)),
                                  call({this, &BarrackUI::barrackMoveCallFunc}), moveTo(kSlideSeconds, home_)}));
  flash_->runAction(sequence({fadeIn(kFlashSeconds), fadeOut(kFlashSeconds)}));
}

/// The panel is out of sight: it takes the other barracks and comes back from the opposite side.
void BarrackUI::barrackMoveCallFunc() {
  const float width = backLayer_->getContentSize().width;
  // The side is read from the position. With a width of 800 the panel rests at x = 400 and has now
  // reached -400 or 1200; it is put at the other of the two. It is moved before the switch,
  // because the redraw that follows may close the form in the tutorial.
  if (backLayer_->getPositionX() < 0) {
    backLayer_->setPositionX(home_.x + width);
    nextBarrack();
  } else {
    backLayer_->setPositionX(home_.x - width);
    prevBarrack();
  }
}

void BarrackUI::prevBarrack() {
  const std::vector<int> ids = usableBarracks();
  if (ids.empty()) return;
  // With ids 1, 3 and 4, barracks 3 lead to 1, and 1 wraps round to 4. If the shown id has dropped
  // out of the list, say 2, the nearest lower one, 1, is taken.
  const auto after = std::ranges::lower_bound(ids, barrackId_);
  showBarracks(after == ids.begin() ? ids.back() : *(after - 1));
}

void BarrackUI::nextBarrack() {
  const std::vector<int> ids = usableBarracks();
  if (ids.empty()) return;
  // With ids 1, 3 and 4, barracks 3 lead to 4, and 4 wraps round to 1. A shown id that is not in
  // the list, say 2, leads to 3.
  const auto next = std::ranges::upper_bound(ids, barrackId_);
  showBarracks(next == ids.end() ? ids.front() : *next);
}

void BarrackUI::showBarracks(int barrackId) {
  barrackId_ = barrackId;
  refreshQueue();
}

void BarrackUI::menuFinishTrainCallback() {
  BarrackInfo* shown = queue();
  if (!shown) return;
  // A result above 0 means that the gems did not suffice, and the form stays as it is. In the
  // tutorial a finished queue closes the form at once, whatever space the army takes.
  if (state().fastBarrack(*shown, barracks()) > 0) {
    MessageUI::show(MESSAGE_NO_GEM, {}, {});
  } else if (tutorial().isGuiding()) {
    menuCloseCallback();
    advanceGuide();
  } else {
    refreshQueue();
  }
}

void BarrackUI::menuCloseCallback() { GameWorld::current()->hideBarrackUI(); }

bool BarrackUI::onAssignCCBMemberVariable(Ref*, std::string_view name, Node* node) {
  // Fills the members that init() relies on right after loading. The slots, the cells and flash_
  // are made in code and have no name in the layout.
  return MemberBinder(name, node)
      .bind("TrainNums", trainNums_)
      .bind("TotalTime", totalTime_)
      .bind("TroopsSpace", troopsSpace_)
      .bind("TroopsFullTip", troopsFullTip_)
      .bind("SoldierView", soldierView_)
      .bind("TrainView", trainView_)
      .bind("TrainNode", trainNode_)
      .bind("BackLayer", backLayer_)
      .bind("BtnPrev", btnPrev_)
      .bind("BtnNext", btnNext_)
      .bind("BtnFinishTrain", btnFinishTrain)
      .bound();
}

ControlCallback BarrackUI::onResolveCCBCCControlSelector(Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuPrevBarrackCallback", &BarrackUI::menuPrevBarrackCallback)
      .on("menuNextBarrackCallback", &BarrackUI::menuNextBarrackCallback)
      .on("menuFinishTrainCallback", &BarrackUI::menuFinishTrainCallback)
      .on("menuCloseCallback", &BarrackUI::menuCloseCallback)
      .resolved();
}
