#include <algorithm>
#include <utility>

#include "GameWorld.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "form/ReplayUI.h"
#include "kesh/battle/Person.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// A log written by the wall clock, as older ones were, may part from the steps by a millisecond.
constexpr int kWallClockGraceMs = 1;

/// A logged death happens whatever the replay's own simulation has left of the hit points.
void finishOff(BaseObj* object) {
  if (object) object->chgHP(-object->getHP(), false, true);
}

}  // namespace

void PlayerScene::setReplaySpeed(int speed) {
  replaySpeed = speed;
  // More frames rather than longer ones: a longer frame would move the units and land the shots at other moments than
  // the battle did.
  engine::scheduler().setStepsPerUpdate(speed);
}

void PlayerScene::restartBattleClock() {
  unspentMs_ = 0;
  battleClockOn_ = true;
  ++battleClockStarts_;
  battleClock = 0;
  battleMoment_ = 0;
  battleTimeLeft_ = kBattleMs;
  useBattleSteps();
  engine::scheduler().restartFixedSteps();
  for (const auto& building : buildings) building->restartRegeneration();
  for (const auto& units : sideLists) {
    for (const auto& unit : units) {
      unit->restartRetargetTimer();
      unit->restartRegeneration();
      // A defender that has waited for an enemy looks out at once.
      unit->idleTimer = 0;
    }
  }
}

// The playback begins with the next frame, before the engine moves anything: the battle began between two frames, and
// this may be called in the middle of one.
void PlayerScene::onReplay() {
  onStopReplay();
  engine::postToMainThread([this, cue = replayCue_] {
    if (cue != replayCue_) return;
    replayOn = true;
    replayCursor = LogicInfo::getSingleton()->fightLog.initNums;
    restartBattleClock();
    playOpeningRecords();
  });
}

// Before the first step only what the player did can have happened: the drops and casts, and the targets that they
// logged at once.
void PlayerScene::playOpeningRecords() {
  const FightLog& log = LogicInfo::getSingleton()->fightLog;
  for (; replayCursor < log.initNums + log.ctrlNums && log.records[replayCursor].time <= kWallClockGraceMs;
       ++replayCursor) {
    const FightCtrl& record = log.records[replayCursor];
    if (record.kind != FightCtrlKind::DropSoldier && record.kind != FightCtrlKind::UseSkill &&
        record.kind != FightCtrlKind::ChgAtkDest && record.kind != FightCtrlKind::ChgDefDest) {
      return;
    }
    applyRecord(record);
  }
}

void PlayerScene::onStopReplay() {
  setReplaySpeed(1);
  stopBattleClock();
  battleClock = 0;
  replayOn = false;
  replayCursor = 0;
  replayFrameEnd_ = 0;
  loggedTargets_.clear();
  ++replayCue_;
}

// A record carries the moment of the battle's clock at which it was written (`battleMoment`), and plays at the same
// point of the same step: what happened in a step's fighting, or between two steps, once the step has ended, before
// the engine moves anything again; a held finger's drops, and what came before them in their step, in the middle of
// the step, where the finger drops.
void PlayerScene::playRecordsUpTo(int64_t dueBy) {
  const FightLog& log = LogicInfo::getSingleton()->fightLog;
  while (replayCursor < log.initNums + log.ctrlNums && log.records[replayCursor].time <= dueBy) {
    // The end is no record to play: `endsAt` says at which point of a step it comes.
    if (log.records[replayCursor].kind == FightCtrlKind::EndFight) return;
    applyRecord(log.records[replayCursor++]);
  }
}

void PlayerScene::beginReplayFrame() {
  replayFrameEnd_ = saturate(int64_t{battleClock} + kWallClockGraceMs);
  tickBattleEnd(EndPoint::StepStart);
}

void PlayerScene::playHeldDrops() {
  if (!LogicInfo::getSingleton()->fightStopped) playRecordsUpTo(stepMiddle_);
}

void PlayerScene::endReplayFrame() {
  if (LogicInfo::getSingleton()->fightStopped) return;
  playRecordsUpTo(replayFrameEnd_);
  putTargetsRight();
}

bool PlayerScene::tickReplay(int ms) {
  if (LogicInfo::getSingleton()->fightStopped) return false;
  if (gameWorld && gameWorld->replayUI) gameWorld->replayUI->updateBattleTime(ms);
  return true;
}

// A battle ends at one of three points of a step, by what ends it, and its end record carries the moment of that
// point: the player's end comes between two steps, at the end of the last one; the end test's, before the fighting,
// in the middle of the step; and the time's, after the fighting and before the shots land, at the end of the step.
// A replay ends at the first point by whose moment its end record is due, and the time's only with that record: a log
// stamped by the wall clock ran out of time later than the steps do, by as much as the app had been away.
bool PlayerScene::endsAt(EndPoint point) const {
  const LogicInfo& state = *LogicInfo::getSingleton();
  if (state.fightStopped || (!replayOn && !state.isRealAttackMode())) return false;
  const bool timeUp = battleClockOn_ && hasTimeLimit() && battleTimeLeft_ <= 0;
  if (!replayOn) {
    return point == EndPoint::BeforeShots ? timeUp : point == EndPoint::BeforeFighting && state.isFinishAttack();
  }
  const FightLog& log = state.fightLog;
  // A log that has run out without its end record ends as a battle with nothing left would.
  if (replayCursor >= log.initNums + log.ctrlNums) {
    return point == EndPoint::BeforeFighting || (point == EndPoint::BeforeShots && timeUp);
  }
  return (point != EndPoint::BeforeShots || timeUp) && loggedEnd(dueAt(point));
}

int64_t PlayerScene::dueAt(EndPoint point) const {
  const int moment = point == EndPoint::StepStart        ? stepStart_
                     : point == EndPoint::BeforeFighting ? stepMiddle_
                                                         : battleClock;
  return int64_t{moment} + kWallClockGraceMs;
}

// Only raids on players are replayed, whatever kind of battle came before: a campaign battle offers no replay.
bool PlayerScene::hasTimeLimit() const {
  const LogicInfo& logic = *LogicInfo::getSingleton();
  return logic.gameMode == GAMEMODE_REPLAY || logic.pvpFight != LogicInfo::kCampaignFight;
}

// Counted as the battle form shows it, in whole milliseconds: every step also takes the fraction of one more, so that
// the time runs out a little before the battle's clock reaches it.
void PlayerScene::countBattleTime() {
  constexpr float kStepMs = kBattleStep * 1000;
  if (battleTimeLeft_ > 0) battleTimeLeft_ = static_cast<int>(static_cast<float>(battleTimeLeft_) - kStepMs);
}

void PlayerScene::tickBattleEnd(EndPoint point) {
  if (!endsAt(point)) return;
  if (replayOn) {
    // What the battle did before its end in the same step, as a hero's cast that felled the last building before
    // the end test, plays first.
    playRecordsUpTo(dueAt(point));
    return endReplay();
  }
  LogicInfo* state = LogicInfo::getSingleton();
  if (point == EndPoint::BeforeShots) {
    // The shots of this step are left in the air, and the units stand where they are, as when the player ends it.
    state->onStopAttack(false);
    state->onNotify(NOTIFY_ATTACK_END);
    return;
  }
  onWarEnd();
  chg2Win(kAttackers);
  state->onNotify(NOTIFY_ATTACK_END);
  if (GuideMgr* guide = GuideMgr::getSingleton(); guide->isEquVal(GuideMgr::kRaidStep)) {
    state->gameMode = GAMEMODE_NORMAL;
    guide->next();
  }
}

// Records that are due by then may still come before it: those that its step wrote before its end test, as a hero's
// cast's that landed at the step's middle.
const FightCtrl* PlayerScene::loggedEnd(int64_t dueBy) const {
  const FightLog& log = LogicInfo::getSingleton()->fightLog;
  for (int i = replayCursor; i < log.initNums + log.ctrlNums && log.records[i].time <= dueBy; ++i) {
    if (log.records[i].kind == FightCtrlKind::EndFight) return &log.records[i];
  }
  return nullptr;
}

void PlayerScene::endReplay() {
  LogicInfo* state = LogicInfo::getSingleton();
  if (state->fightStopped) return;
  state->fightStopped = true;
  onWarEnd();
  chg2Win(kAttackers);
  // The battle just fought is over again: its own result follows, and the way home from it.
  if (state->replayingLastBattle) state->gameMode = GAMEMODE_REALATTACK;
  state->onNotify(NOTIFY_REPLAY_END);
}

bool PlayerScene::isLoggedToFall(FightCtrlKind kind, int index) const {
  if (!replayOn) return false;
  const FightLog& log = LogicInfo::getSingleton()->fightLog;
  for (int i = replayCursor; i < log.initNums + log.ctrlNums && log.records[i].time <= replayFrameEnd_; ++i) {
    if (log.records[i].kind == kind && log.records[i].id == index) return true;
  }
  return false;
}

bool PlayerScene::isLoggedToFall(const Building& building) const {
  return isLoggedToFall(FightCtrlKind::DestroyBuidling, building.battleIndex);
}

bool PlayerScene::isLoggedToFall(const Person& unit) const {
  if (unit.side != kAttackers && unit.side != kDefenders) return false;
  return isLoggedToFall(unit.side == kAttackers ? FightCtrlKind::KillAtkSoldier : FightCtrlKind::KillDefSoldier,
                        unit.battleIndex);
}

void PlayerScene::applyRecord(const FightCtrl& record) {
  switch (record.kind) {
    case FightCtrlKind::DropSoldier:
      dropPerson2Attack(record.id, record.param1, record.param2);
      LogicInfo::getSingleton()->addUsedFightSoldier(record.id);
      break;
    case FightCtrlKind::KillAtkSoldier:
      finishOff(findPersonWithIndex(kAttackers, record.id));
      break;
    case FightCtrlKind::KillDefSoldier:
      finishOff(findPersonWithIndex(kDefenders, record.id));
      break;
    case FightCtrlKind::DestroyBuidling:
      finishOff(findBuildingWithIndex(record.id));
      break;
    case FightCtrlKind::UseSkill:
      if (Person* unit = findPersonWithIndex(kAttackers, record.id)) unit->useSkill(record.param3);
      break;
    case FightCtrlKind::SoldierOutBuilding:
      if (Building* building = findBuildingWithIndex(record.id)) {
        // The altar lets its hero out by itself in a replay too; whichever comes second must not make a twin.
        if (building == heroAltar && isHeroId(record.param1) && std::exchange(defenceHeroOut, true)) break;
        AddDefenceSoldier(building, record.param1, record.param2);
      }
      break;
    case FightCtrlKind::ChgAtkDest:
      applyTargetChange(record, kAttackers);
      break;
    case FightCtrlKind::ChgDefDest:
      applyTargetChange(record, kDefenders);
      break;
    default:
      break;
  }
}

// The units of a replay choose their targets as in the battle, and in the same frames. The log only puts right a unit
// that has come to another choice, and gives it time first: a record that joins the changes of neighbouring units
// keeps the time of the first of them, though the others may have come seconds later. All had come before the next
// record was written.
void PlayerScene::applyTargetChange(const FightCtrl& record, int side) {
  for (int index = std::max(record.firstOfRun(), 0); index <= record.lastOfRun(); ++index) {
    std::erase_if(loggedTargets_,
                  [&](const LoggedTarget& logged) { return logged.side == side && logged.index == index; });
    if (findPersonWithIndex(side, index)) {
      loggedTargets_.push_back({side, index, record.param1, record.param2, record.time, replayCursor});
    }
  }
}

Person* PlayerScene::findLoggedPerson(const Person& unit, int targetIndex) const {
  return findPersonWithIndex(unit.isHealer() ? unit.side : opponentsOf(unit.side), targetIndex);
}

void PlayerScene::putTargetsRight() {
  constexpr int kGraceMs = 1000;
  std::erase_if(loggedTargets_, [this](const LoggedTarget& logged) {
    Person* unit = findPersonWithIndex(logged.side, logged.index);
    if (!unit || !unit->isAlive()) return true;
    // Any class but a unit's and none names a building.
    const bool isPerson = logged.targetClass == FIGHT_TARGET_PERSON;
    const bool isBuilding = !isPerson && logged.targetClass != FIGHT_TARGET_NONE;
    Person* person = isPerson ? findLoggedPerson(*unit, logged.targetIndex) : nullptr;
    Building* building = isBuilding ? findBuildingWithIndex(logged.targetIndex) : nullptr;
    const BaseObj* target = person ? static_cast<const BaseObj*>(person) : building;
    if (unit->target == target) return true;
    if (replayCursor <= logged.nextRecord || battleClock - int64_t{logged.time} < kGraceMs) return false;
    if (person) {
      unit->chgDest_Person(person);
    } else if (building || logged.targetClass == FIGHT_TARGET_NONE) {
      unit->chgDest_Building(building);
    }
    return true;
  });
}

}  // namespace kesh
