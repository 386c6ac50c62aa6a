/*
 * Drives the scene frame by frame: `onFrame` turns the engine's fractional milliseconds into whole
 * ones, and `onIdle` spends them on one step of the world. While the battle clock runs, the engine
 * is kept on fixed steps, and time spent away goes to the scheduler to catch up instead of making
 * one long step. The order inside a step matters: clock, skills, end test, finger drops,
 * buildings, units, projectiles. Several of these stages can cut the step short.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Scheduler.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr int kSearchesPerFrame = 3;
constexpr int kVainSearchesPerFrame = 2;

/// Only the target changes of such a unit are written to the battle log.
bool isTracked(const Person& unit) { return unit.isAlive() && unit.isVisible(); }

}  // namespace

void PlayerScene::onFrame(float frameMs, int awayMs) {
  if (battleClockOn_ && !isBattleGoingOn()) stopBattleClock();
  if (battleClockOn_) {
    // Asked for again in case something else has changed the engine's steps.
    useBattleSteps();
    engine::scheduler().catchUp(awayMs / 1000.0);
    awayMs = 0;
  }
  // A frame of a day is a stall, not a game: it is cut so that the milliseconds fit.
  constexpr float kLongestFrameMs = 24 * 60 * 60 * 1000.0f;
  // A frame time that is not finite counts as 0. The fraction is carried over, so that none of the
  // time is lost: two frames of 16.6 ms give 16 and then 17, with 0.2 left.
  unspentMs_ += std::isfinite(frameMs) ? std::clamp(frameMs, 0.0f, kLongestFrameMs) : 0.0f;
  const float whole = std::floor(unspentMs_);
  unspentMs_ -= whole;
  onIdle(saturate(int64_t{static_cast<int>(whole)} + awayMs));
}

void PlayerScene::onIdle(int ms) {
  LogicInfo* state = LogicInfo::getSingleton();
  const float seconds = static_cast<float>(ms) / 1000;

  // Kept for `passHeldSlot`, which sees from it whether a finger's drop has restarted the clock in
  // the middle of this step.
  const int clockStarts = beginBattleStep(ms);
  if (replayOn) beginReplayFrame();
  SkillMgr::getSingleton()->onIdle(ms);
  keepCameraInsideMap();
  if (touchDown) touchHoldSeconds_ += seconds;
  pathBudget = kSearchesPerFrame;
  vainSearchBudget = kVainSearchesPerFrame;
  if (replayOn) tickBattleEnd(EndPoint::BeforeFighting);
  if (state->isRealAttackMode() && !tickAttackEnd()) return;
  state->onProcAsyncView();
  if (worldNode && worldNode->onProcScaleAni(seconds)) syncZoom();
  if (!tickHeldFinger(ms)) return;
  if (replayOn) playHeldDrops();
  if (!passHeldSlot(clockStarts)) return;
  AniObjMgr::getSingleton()->onIdle(seconds);
  if (replayOn && !tickReplay(ms)) return;
  if (state->isNormalMode()) HeroMgr::getSingleton()->onProcHeroHP();
  tickBuildings(ms);
  tickUnits(ms);
  removeFinishedProjectiles();
  if (replayOn) endReplayFrame();
  tickBattleEnd(EndPoint::BeforeShots);
}

bool PlayerScene::isBattleGoingOn() const {
  const LogicInfo& state = *LogicInfo::getSingleton();
  if (state.fightStopped) return false;
  return replayOn || (state.isRealAttackMode() && state.fightStartTime != 0);
}

void PlayerScene::useBattleSteps() { engine::scheduler().setFixedStep(kBattleStep, kMostBattleStepsPerUpdate); }

void PlayerScene::stopBattleClock() {
  battleClockOn_ = false;
  engine::scheduler().setFixedStep(0);
}

int PlayerScene::beginBattleStep(int ms) {
  if (battleClockOn_) {
    stepStart_ = battleClock;
    battleClock = saturate(int64_t{battleClock} + ms);
    // A step of 25 ms that begins at 1000 has its middle at 1012 and its end at 1025. What happens
    // before the fighting is stamped with the middle, the rest with the end, once `passHeldSlot`
    // has moved `battleMoment_` on.
    stepMiddle_ = saturate(int64_t{stepStart_} + ms / 2);
    battleMoment_ = stepMiddle_;
    countBattleTime();
  }
  return battleClockStarts_;
}

bool PlayerScene::passHeldSlot(int clockStarts) {
  // A held finger's first drop began the battle: it belongs before the first step, and this one was the scouting's.
  if (clockStarts != battleClockStarts_) return false;
  battleMoment_ = battleClock;
  return true;
}

bool PlayerScene::tickAttackEnd() {
  tickBattleEnd(EndPoint::BeforeFighting);
  return !LogicInfo::getSingleton()->fightStopped;
}

void PlayerScene::tickBuildings(int ms) {
  // By position, since a building that finishes can add others to the list or take itself out of it.
  for (std::size_t i = 0; i < buildings.size();) {
    Building* building = buildings[i].get();
    building->onProc(ms);
    if (building->removeMark) deleteBuilding(building);
    // If the building has left the list, the next one has slid into its place, and the index must
    // stay or that one would miss its turn.
    if (i < buildings.size() && buildings[i].get() == building) ++i;
  }
  retiredBuildings_.clear();
}

void PlayerScene::tickUnits(int ms) {
  for (const auto& units : sideLists) {
    for (std::size_t i = 0; i < units.size(); ++i) {
      Person& unit = *units[i];
      const bool wasTracked = isTracked(unit);
      // Only compared, never followed, since the old target may be gone after the unit's turn.
      const BaseObj* targetBefore = unit.target;
      unit.onProc(ms);
      if (unit.target != targetBefore && wasTracked && isTracked(unit) && !unit.isOnTower()) {
        LogicInfo::getSingleton()->logTargetOf(unit);
      }
    }
  }
}

void PlayerScene::removeFinishedProjectiles() {
  // The test itself sets off the impact effects, so nothing called in it may add to `projectiles`
  // or take from it while the list is being sifted.
  std::erase_if(projectiles, [this](const engine::RefPtr<Projectile2>& projectile) {
    if (!projectile->isFinished()) return false;
    projectile->removed = true;
    if (!projectile->boomName.empty()) {
      const engine::Point impact = projectile->getPosition();
      addBoomEx(projectile->boomName, projectile->boomValue, static_cast<int>(impact.x), static_cast<int>(impact.y));
      if (projectile->shakeOnBoom) setUpDownAction();
    }
    removeParticle(projectile.get());
    return true;
  });
}

}  // namespace kesh
