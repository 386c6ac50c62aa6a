#include <algorithm>
#include <utility>

#include "GameWorld.h"
#include "engine/core/Scheduler.h"
#include "form/ReplayUI.h"
#include "kesh/battle/Person.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// A logged death happens whatever the replay's own simulation has left of the hit points.
void finishOff(BaseObj* object) {
  if (object) object->chgHP(-object->getHP(), false, true);
}

}  // namespace

void PlayerScene::setReplaySpeed(int speed) {
  replaySpeed = speed;
  engine::scheduler().setTimeScale(static_cast<float>(speed));
}

void PlayerScene::onReplay() {
  onStopReplay();
  replayOn = true;
  replayCursor = LogicInfo::getSingleton()->fightLog.initNums;
}

void PlayerScene::onStopReplay() {
  setReplaySpeed(1);
  replayClock = 0;
  replayOn = false;
  replayCursor = 0;
}

bool PlayerScene::tickReplay(int ms) {
  LogicInfo* state = LogicInfo::getSingleton();
  const FightLog& log = state->fightLog;
  const auto hasRecord = [&] { return replayCursor < log.initNums + log.ctrlNums; };

  int until = replayClock + ms;
  if (hasRecord()) {
    while (hasRecord() && log.records[replayCursor].time <= until) {
      const FightCtrl record = log.records[replayCursor++];
      // Only the replay's clock stops at a drop; buildings and units still get the whole frame.
      if (record.kind == FightCtrlKind::DropSoldier) until = std::max(record.time, 0);
      applyRecord(record);
    }
    if (gameWorld && gameWorld->replayUI) gameWorld->replayUI->updateBattleTime(until - replayClock);
  } else if (!state->fightStopped) {
    state->fightStopped = true;
    onWarEnd();
    chg2Win(kAttackers);
    state->onNotify(NOTIFY_REPLAY_END);
  }
  if (replayOn) replayClock = until;
  return !state->fightStopped;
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

void PlayerScene::applyTargetChange(const FightCtrl& record, int side) {
  for (int index = std::max(record.firstOfRun(), 0); index <= record.lastOfRun(); ++index) {
    Person* unit = findPersonWithIndex(side, index);
    if (!unit) continue;
    if (record.param1 == FIGHT_TARGET_NONE) {
      unit->chgDest_Building(nullptr);
    } else if (record.param1 == FIGHT_TARGET_PERSON) {
      if (Person* target = findPersonWithIndex(unit->isHealer() ? side : opponentsOf(side), record.param2))
        unit->chgDest_Person(target);
    } else if (Building* target = findBuildingWithIndex(record.param2)) {
      unit->chgDest_Building(target);
    }
  }
}

}  // namespace kesh
