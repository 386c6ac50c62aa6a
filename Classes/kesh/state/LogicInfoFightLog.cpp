#include <algorithm>
#include <iterator>
#include <vector>

#include "kesh/battle/Person.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/RandMgr.h"
#include "kesh/state/Rows.h"
#include "kesh/world/Grid.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

using enum FightCtrlKind;

/// One on every tile. A log comes from another player's client, and a flood of buildings would take minutes to place.
constexpr std::size_t kMaxBuildings = (LOGIC_MAP_SIZE / kCellsPerTile) * (LOGIC_MAP_SIZE / kCellsPerTile);

/// The fields of an InitResource record that carry a building's gold and elixir; null for what it does not hold.
struct StoreKind {
  int buildingKind;
  int id;
  int FightCtrl::*gold;
  int FightCtrl::*oil;
};

constexpr StoreKind kStoreKinds[] = {
    {BUILDING_TOWNHALL, 0, &FightCtrl::param1, &FightCtrl::param2},
    {BUILDING_GOLDMINE, 1, &FightCtrl::param3, nullptr},
    {BUILDING_ELIXIRPUMP, 2, nullptr, &FightCtrl::param3},
    {BUILDING_GOLDSTORAGE, 3, &FightCtrl::param3, nullptr},
    {BUILDING_ELIXIRSTORAGE, 4, nullptr, &FightCtrl::param3},
};

/// Null for a building that holds no loot.
const StoreKind* storeKindOf(const UserBuildingInfo& building) {
  const StoreKind* store = std::ranges::find(kStoreKinds, kindOf(building.bid), &StoreKind::buildingKind);
  return store != std::end(kStoreKinds) ? store : nullptr;
}

FightCtrl lootRecord(const UserBuildingInfo& building, const StoreKind& store) {
  FightCtrl record{.kind = InitResource, .id = store.id};
  if (store.gold) record.*store.gold = building.storeGold;
  if (store.oil) record.*store.oil = building.storeOil;
  return record;
}

/// A building pays, hit by hit, the loot that its record of the battle names, in the battle and in its replay alike.
void offerLoot(UserBuildingInfo& building) {
  building.lootGold = static_cast<float>(building.storeGold);
  building.lootOil = static_cast<float>(building.storeOil);
  building.lootGoldNums = wholePart(building.lootGold);
  building.lootOilNums = wholePart(building.lootOil);
}

void restoreLoot(UserBuildingInfo& building, const FightCtrl& record, UserInfo& owner) {
  const StoreKind& store = *storeKindOf(building);
  if (record.id != store.id) return;
  if (store.gold) {
    building.storeGold = record.*store.gold;
    addSaturating(owner.maxGold, building.storeGold);
  }
  if (store.oil) {
    building.storeOil = record.*store.oil;
    addSaturating(owner.maxOil, building.storeOil);
  }
  offerLoot(building);
}

UserBuildingInfo loggedBuilding(const FightCtrl& record) {
  UserBuildingInfo building{
      .bid = record.id, .x = record.param1, .y = record.param2, .state = static_cast<BuildingState>(record.param3)};
  if (const BuildingInfo* row = buildingRow(record.id)) {
    building.maxStoreGold = row->MaxStoredGold;
    building.maxStoreOil = row->MaxStoredElixir;
  }
  return building;
}

FightCtrl targetChange(FightCtrlKind kind, int index, int targetClass, int targetIndex) {
  return {.kind = kind, .id = FightCtrl::packRun(index, index), .param1 = targetClass, .param2 = targetIndex};
}

}  // namespace

// Writing the log

void LogicInfo::logDefendingBase() {
  fightLog.restart();
  for (const UserBuildingInfo& building : otherBuildings) {
    fightLog.addInit({.kind = InitBuilding,
                      .id = building.bid,
                      .param1 = building.x,
                      .param2 = building.y,
                      .param3 = building.state});
  }
  const HeroInfo& hero = HeroMgr::getSingleton()->otherHero;
  // What a building's record names is what it pays: the spread of the defender's gold over the storages, which they
  // show, has replaced what the booking offered.
  for (UserBuildingInfo& building : otherBuildings) {
    if (const StoreKind* store = storeKindOf(building)) {
      fightLog.addInit(lootRecord(building, *store));
      offerLoot(building);
    }
    if (isHeroAltar(building.bid)) fightLog.addInit({.kind = InitHero, .id = hero.heroid, .param3 = hero.hp});
  }
}

void LogicInfo::logEvent(FightCtrl event) {
  // Once the end is written, the battle is over for every writer: a cast that was on its way still fells a tower, kills
  // its archers or a unit, and a replay that ends on the battle just fought goes back to its mode, but none of it was
  // part of the battle.
  if (!isRealAttackMode() || fightLog.hasEnded()) return;
  // The battle's own clock, which counts its steps whatever the frames, so that a replay plays each record where it
  // was written.
  event.time = PlayerScene::getSingleton()->battleMoment();
  fightLog.addCtrl(event);
}

void LogicInfo::logTargetOf(const Person& unit) {
  FightTargetClass targetClass = FIGHT_TARGET_NONE;
  int targetIndex = 0;
  if (unit.target && unit.target->getObjType() == OBJTYPE_PERSON) {
    targetClass = FIGHT_TARGET_PERSON;
    targetIndex = static_cast<const Person*>(unit.target)->battleIndex;
  } else if (unit.target) {
    targetClass = FIGHT_TARGET_BUILDING;
    targetIndex = static_cast<const Building*>(unit.target)->battleIndex;
  }
  if (unit.side == kAttackers) onAddCtrl_ChgAtkDest(unit.battleIndex, targetClass, targetIndex);
  if (unit.side == kDefenders) onAddCtrl_ChgDefDest(unit.battleIndex, targetClass, targetIndex);
}

void LogicInfo::onAddCtrl_DropSoldier(int soldierId, int x, int y) {
  logEvent({.kind = DropSoldier, .id = soldierId, .param1 = x, .param2 = y});
}

void LogicInfo::onAddCtrl_KillAtkSoldier(int index) { logEvent({.kind = KillAtkSoldier, .id = index}); }

void LogicInfo::onAddCtrl_KillDefSoldier(int index) { logEvent({.kind = KillDefSoldier, .id = index}); }

void LogicInfo::onAddCtrl_DestroyBuidling(int index) { logEvent({.kind = DestroyBuidling, .id = index}); }

void LogicInfo::onAddCtrl_UseSkill(int index, int skill) { logEvent({.kind = UseSkill, .id = index, .param3 = skill}); }

void LogicInfo::onAddCtrl_SoldierOutBuilding(int buildingIndex, int soldierId, int talent) {
  logEvent({.kind = SoldierOutBuilding, .id = buildingIndex, .param1 = soldierId, .param2 = talent});
}

void LogicInfo::onAddCtrl_ChgAtkDest(int index, int targetClass, int targetIndex) {
  logEvent(targetChange(ChgAtkDest, index, targetClass, targetIndex));
}

void LogicInfo::onAddCtrl_ChgDefDest(int index, int targetClass, int targetIndex) {
  logEvent(targetChange(ChgDefDest, index, targetClass, targetIndex));
}

void LogicInfo::onAddCtrl_EndFight() { logEvent({.kind = EndFight}); }

// Playing it again

void LogicInfo::chg2Replay(const FightMsg& entry) {
  fightScore.attacker = entry.score.attacker;
  fightScore.defender = entry.score.defender;
  fightScore.cup = entry.score.cup;
  chg2Wait();
  HttpClient::getSingleton()->requestBattleLogDetail(entry.logId);
}

void LogicInfo::onBeginReplay() {
  // The way home from a replay reports nothing, so the battle just fought is reported before it is watched.
  replayingLastBattle = isRealAttackMode();
  if (replayingLastBattle && fightStarted) {
    reportBattle();
    fightStarted = false;
  }

  RandMgr::getSingleton()->initRandWar();
  gameMode = GAMEMODE_REPLAY;
  fightStopped = false;
  replaying = true;
  resetBattleIndexes();
  clearMyBaseAndArmy();
  clearOtherScene();
  usedFightSoldiers.clear();
  fightStars = 0;
  halfStarGiven = false;
  fightScore.destroyRate = 0;
  fightScore.gold = 0;
  fightScore.oil = 0;
  fightScore.reserved = 0;
  restoreDefendingBase();

  PlayerScene& scene = *PlayerScene::getSingleton();
  scene.onInitOther();
  scene.onReplay();
  fightScore.buildingNums = scene.countBuildingNums();
  fightScore.destroyNums = 0;
}

void LogicInfo::restoreDefendingBase() {
  otherInfo.gold = fightScore.defender.gold;
  otherInfo.oil = fightScore.defender.oil;
  otherInfo.cup = fightScore.defender.cup;
  otherInfo.maxGold = 0;
  otherInfo.maxOil = 0;

  // The loot records come in the order of the buildings that hold loot.
  std::vector<UserBuildingInfo*> stores;
  std::size_t lootRecords = 0;
  for (const FightCtrl& record : fightLog.initRecords()) {
    if (record.kind == InitBuilding && otherBuildings.size() < kMaxBuildings) {
      UserBuildingInfo& building = otherBuildings.emplace_back(loggedBuilding(record));
      onAddOtherBuilding(building);
      if (storeKindOf(building)) stores.push_back(&building);
    } else if (record.kind == InitResource) {
      if (lootRecords < stores.size()) restoreLoot(*stores[lootRecords], record, otherInfo);
      ++lootRecords;
    } else if (record.kind == InitHero) {
      HeroInfo& hero = HeroMgr::getSingleton()->otherHero;
      hero.heroid = record.id;
      hero.hp = record.param3;
      // Only an unhurt hero comes out, and the maximum on record is still that of the last opponent's.
      if (const SoldierInfo* row = soldierRow(record.id)) hero.maxhp = row->Hitpoints;
    }
  }
}

void LogicInfo::stopReplay() {
  fightScore = {};
  replaying = false;
  replayingLastBattle = false;
  PlayerScene::getSingleton()->onStopReplay();
  clearMyBaseAndArmy();
  loginDone = false;
  PlayerScene::getSingleton()->clearScene();
}

}  // namespace kesh
