/*
 * Drives a building's clocks and what they show. `onProc` turns frame times into whole seconds and
 * runs either the timer of a construction or the production clock, never both in one frame.
 * `setTime` starts or clears the timer, and `onUpdateTime` brings the bar, the label and the fence
 * in line with `timeLeft`. When the timer runs out, the fence comes down first, and then the game
 * state finishes the work.
 */
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Label.h"
#include "kesh/effects/CProgress.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

// Pixels above the building.
constexpr int kBarLift = 20;
constexpr int kLabelLift = 40;

constexpr float kLabelScale = 0.5f;
constexpr float kIconScale = 0.9f;
constexpr float kIconGap = 5;

/// Adds a frame's time to a clock, and takes the whole seconds out of it.
int takeSeconds(int& clockMs, int ms) {
  // A clock at 950 and a frame of 2100 ms make 3050: 3 seconds are returned and 50 ms stay for the
  // next frame.
  constexpr int kSecond = 1000;
  clockMs += ms;
  if (clockMs < kSecond) return 0;
  const int seconds = clockMs / kSecond;
  clockMs %= kSecond;
  return seconds;
}

}  // namespace

void Building::onProc(int ms) {
  BaseObj::onProc(ms);
  onProcProjectile2(ms);
  onProcIconEx();
  if (shakeAction_ && shakeAction_->isDone()) shakeAction_.reset();
  // Also true without a record, so the code below may use `record` unchecked.
  if (!isComplete()) {
    runTimer(ms);
    return;
  }
  runProductionClock(ms);
  if (isLaboratory(buildingId)) LogicInfo::getSingleton()->onRefurbishLabMS(ms, *this);
  if (record->barrackIndex >= 0) LogicInfo::getSingleton()->onRefurbishBarrackMs(record->barrackIndex, this);
}

void Building::runProductionClock(int ms) {
  if (resSeconds < 0) return;
  const int seconds = takeSeconds(resMs_, ms);
  if (seconds == 0) return;
  // The count starts from the server's, which may already stand at the top of the range.
  addSaturating(resSeconds, seconds);
  --titleWait;
  if (titleWait <= 0 && hasNewRes()) {
    showResTitle();
    titleWait = 0;
  }
}

void Building::runTimer(int ms) {
  // The timer stops at 0 and later frames leave here, so `finishBuilding` is called once for each
  // run.
  if (timeLeft <= 0) return;
  const int seconds = takeSeconds(timeMs_, ms);
  if (seconds == 0) return;
  timeLeft = std::max(timeLeft - seconds, 0);
  onUpdateTime();
  if (timeLeft > 0) return;
  removeMark = isObstacle(buildingId);
  LogicInfo::getSingleton()->finishBuilding(*this);
}

void Building::setTime(int total, int left) {
  timeTotal = total;
  timeLeft = left;
  // A timer that occupies no worker gets its bar but no fence.
  if (left > 0 && record && record->occupiesWorker()) showFence(true);
  onUpdateTime();
}

void Building::onUpdateTime() {
  const bool running = timeLeft > 0;
  // The bar and the label are made together, so testing the bar answers for both. In attack mode
  // neither is made, even while the timer runs.
  if (running && !timeBar && !LogicInfo::getSingleton()->isAttackMode()) {
    timeBar = addBar();
    timeLabel = addLabel("", kLabelScale);
  }
  setShown(timeBar, running);
  setShown(timeLabel, running);
  placeLabels();
  if (!running) {
    showFence(false);
  } else if (timeBar) {
    timeLabel->setString(LogicInfo::countLastTimeString(timeLeft));
    // With 50 of 200 seconds left the bar stands at 1 - 0.25 = 0.75.
    timeBar->changeProgress(1 - static_cast<float>(timeLeft) / static_cast<float>(std::max(timeTotal, 1)));
    placeTimer();
  }
}

void Building::placeTimer() {
  if (!timeBar) return;
  timeLabel->setPosition(centeredAt(0, getHeight() + kLabelLift));
  placeCentered(timeBar, getHeight() + kBarLift);
  if (!trainIcon) return;
  const engine::Size icon = trainIcon->getContentSize();
  trainIcon->setScale(kIconScale);
  trainIcon->setPosition(timeBar->getPosition() - engine::Point(icon.width + kIconGap, icon.height / 3));
}

bool Building::isFenceVisible() const { return isShown(fence_); }

void Building::showFence(bool show) {
  // Without a change nothing happens, so clearing the timer of an idle building does not set off
  // `onBuildingEnd` and its effect.
  if (show == isFenceVisible() || isObstacle(buildingId)) return;
  onBuilding(show);
  if (!fence_) fence_ = addRequiredSprite(*scene_.worldNode, sizedImage("fence"), kAnchorCorner, depth::kGround);
  fence_->setVisible(show);
  placeCentered(fence_, 0);
  if (!show) onBuildingEnd();
  reorderMe(true);
}

void Building::showPreBuilding() {
  if (siteSprite_ || logicWidth <= kCellsPerTile) return;
  siteSprite_ =
      addSprite(*scene_.worldNode, sizedImage("prebuilding_"), kAnchorCorner, (logicX + logicY) * depth::kPerCell);
  // Set before the position is renewed, so that `isPictureHidden` already holds when the parts are
  // placed.
  siteShown_ = true;
  setLogicPos(logicX, logicY);
}

void Building::onBuildingEnd() {
  discard(siteSprite_);
  siteShown_ = false;
  // No effect for buildings that are set up while the scene is still loading.
  if (!scene_.initDone) return;
  const engine::Point center = centerScenePt();
  scene_.addBoomEx("bupgrade", 0, static_cast<int>(center.x), static_cast<int>(center.y));
}

}  // namespace kesh
