/*
 * Carries out building orders: placing, paying, upgrading, clearing obstacles, cancelling and
 * finishing. An order first makes its checks and takes the price, then changes the record, informs
 * the server and lets refurbishBaseInfo recount workers and capacities. Work that ends by timer or
 * by gems, and a first build that takes no time, passes through onBuildingComplete, which puts the
 * building into service. The record in myBuildings and the Building in the scene are linked by
 * pointer, so the order in which they are changed or removed matters.
 */
#include <algorithm>
#include <cmath>

#include "engine/io/Preferences.h"
#include "form/MainUI.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/SocketClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr int kMaxWorkers = 5;
constexpr int kLastObstacleId = 99999;

void playWorkSound() { SoundMgr::getSingleton()->playEffect("building_uplevel.mp3"); }

/// Null for a building without a record, and for one that a pushed table no longer lists.
const BuildingInfo* workableRow(const Building& building) {
  return building.record ? buildingRow(building.buildingId) : nullptr;
}

/// Sets the record to the row's level, which it reaches in `seconds`.
void headForLevel(UserBuildingInfo& record, const BuildingInfo& row, int seconds) {
  // Also used where no higher level is meant: cancelling passes the level below with zero seconds,
  // and clearing an obstacle passes its own row, so that the removal runs like an upgrade.
  // Capacities are not taken here, since they change when the work is done.
  record.bid = row.ID;
  record.lastTime = seconds;
  record.curTime = clockSecond();
  record.state = seconds == 0 ? BUILDSTATE_NORMAL : BUILDSTATE_UPGRADING;
  takeProduction(record, row);
}

/// Shows a changed record in the scene, and selects whichever object stands for it afterwards.
void showAndSelect(UserBuildingInfo& record) {
  auto* scene = PlayerScene::getSingleton();
  // A different object may stand for the record after the update, so callers should not go on
  // using the Building they were given.
  if (Building* shown = scene->onUpdateBuilding(&record)) scene->onBuildingSelect(true, shown);
}

void takeOffBase(LogicInfo& logic, UserBuildingInfo& record) {
  // The scene needs the record to find its building, so the record is erased second. The reference
  // is dangling after that.
  PlayerScene::getSingleton()->onRemoveBuilding(&record);
  logic.eraseMyBuilding(&record);
}

void refreshIfSelected(Building& building) {
  auto* scene = PlayerScene::getSingleton();
  if (scene->curBuilding == &building) scene->onBuildingSelect(true, &building);
}

// Needs a building with a record, which the callers make sure of through workableRow. From here on
// the capacities of the new level apply.
void endWork(Building& building, const BuildingInfo& row) {
  building.record->state = BUILDSTATE_NORMAL;
  building.record->lastTime = 0;
  takeCapacities(*building.record, row);
  building.resSeconds = std::max(building.resSeconds, 0);
  building.setTime(0, 0);
  building.onRefurbish();
}

/// A timer that runs out also passes the step that would have asked the player to finish it with gems.
void advanceTutorial() {
  auto* guide = GuideMgr::getSingleton();
  // Lives until the function returns and so spans both steps below.
  const GuideMgr::PassingFinishedWork passing(*guide);
  const MainUI* display = MainUI::current();
  // If the tutorial already points at the finish button, one step passes it. Otherwise a first
  // step leads there and a second one, taken if the tutorial is still running, goes past it.
  if (!display || guide->targetControl.get() != display->btnFinish) guide->next();
  if (guide->isGuiding()) guide->next();
}

void openCamp(LogicInfo& logic, UserBuildingInfo& record, const BuildingInfo& row) {
  // A camp finished for the first time still has the index -1 and gets the next free one; an
  // upgraded camp keeps its own, and with it its troops.
  if (record.troophousingIndex < 0) record.troophousingIndex = static_cast<int>(logic.myTroophousings.size());
  logic.onAddTroophousing(record.troophousingIndex, row.HousingSpace);
  // Needed for upgrades, because booking a camp that exists does not change its capacity: one that
  // grows from 20 to 30 would stay at 20.
  logic.myTroophousings.at(record.troophousingIndex).maxSpace = row.HousingSpace;
  logic.refurbishSoldierNums();
}

void openBarracks(LogicInfo& logic, UserBuildingInfo& record, const BuildingInfo& row) {
  // As with camps, an upgraded barracks keeps its index.
  if (record.barrackIndex < 0) record.barrackIndex = static_cast<int>(logic.myBarracks.size());
  logic.myInfo.barrackLevel = std::max(logic.myInfo.barrackLevel, levelOf(record.bid));
  logic.onAddBarrack(record, row);
  logic.refurbishSoldierNums();
}

void openTownHall(LogicInfo& logic, int level) {
  logic.myTownhallLevel = level;
  logic.shopTip1 = logic.shopTip2 = logic.shopTip3 = true;

  auto& preferences = engine::preferences();
  for (const char* tip : {"shopTips1", "shopTips2", "shopTips3"}) preferences.setBool(tip, true);
  preferences.setInt("LastTownHallLevel", level);
  preferences.flush();
  logic.onNotify(NOTIFY_USER_INFO);
}

void openAltar(Building& altar) {
  PlayerScene::getSingleton()->heroAltar = &altar;
  // The hero is created when there is none yet, so finishing an upgrade of the altar does not
  // replace the existing one.
  if (auto* heroes = HeroMgr::getSingleton(); heroes->myHero.heroid == 0) heroes->createHero(kFirstHeroId);
}

void openCastle(Building& castle, int level) {
  SocketClient::getSingleton()->modClan.levelupCastle(level);
  PlayerScene::getSingleton()->clanCastle = &castle;
  ClanMgr::getSingleton()->levelupClanCastle();
}

}  // namespace

int LogicInfo::countCurWorkerBuildingPrice() const {
  const BuildingInfo* row = buildingRow(makeId(BUILDING_WORKER, 1));
  if (!row || myInfo.workerNums == kMaxWorkers) return 0;
  // The price doubles with each worker: at a base cost of 250 it is 250 with one worker, 500 with
  // two and 2000 with four. With five workers the result is 0.
  return wholePart(std::ldexp(row->BuildCost, myInfo.workerNums - 1));
}

// Places a building on trial, without payment. buildBuilding then pays for it, or
// cancelFirstBuinding discards it. An unknown ID adds no record.
void LogicInfo::addBuilding(int buildingId, int x, int y) {
  if (const BuildingInfo* row = buildingRow(buildingId)) {
    // The scene keeps the address of this record. That works because adding to or erasing from a
    // list does not move its other elements.
    auto& record =
        myBuildings.emplace_back(UserBuildingInfo{.bid = buildingId, .x = x, .y = y, .state = BUILDSTATE_NEW});
    takeProduction(record, *row);
    // A negative coordinate means no cell is given, so the scene is asked without one.
    if (x < 0 || y < 0) {
      PlayerScene::getSingleton()->addBuildingEx(buildingId, &record);
    } else {
      PlayerScene::getSingleton()->addBuildingEx(buildingId, x, y, &record);
    }
    onAddBuilding(record);
  }
  onRefurbishTownhall();
}

void LogicInfo::cancelFirstBuinding(Building& building) {
  if (!workableRow(building)) return;
  // Read before the scene drops the building, so that the Building is not needed afterwards. No
  // money goes back, as none was paid for a trial placement.
  const UserBuildingInfo* record = building.record;
  PlayerScene::getSingleton()->cancelCurBuilding();
  eraseMyBuilding(record);
  onRefurbishTownhall();
}

ActionResult LogicInfo::buildBuilding(Building& building, int& missing) {
  missing = 0;
  const BuildingInfo* row = workableRow(building);
  if (!row || !building.canBuild()) return RESULT_FAIL;
  // Whatever can refuse the order is checked before or by the payment; once the price is taken,
  // the method runs through to RESULT_OK.
  if (!hasFreeWorker()) return RESULT_NOWORKER;
  // Builder huts cost more with the number of workers, so the price in the table does not apply
  // directly.
  const int price = isBuilderHut(row->ID) ? countCurWorkerBuildingPrice() : row->BuildCost;
  if (const ActionResult paid = pay(row->BuildResource, price, missing); paid != RESULT_OK) return paid;

  UserBuildingInfo& record = *building.record;
  if (const int seconds = row->buildSeconds(); seconds != 0) {
    record.state = BUILDSTATE_BUILDING;
    building.setTime(seconds, record.lastTime);
  } else {
    record.state = BUILDSTATE_NORMAL;
    takeCapacities(record, *row);
    onBuildingComplete(building);
  }
  // Sent after the branch above, because the message carries the state that was chosen there.
  HttpClient::getSingleton()->build(row->ID, building.getLogicX(), building.getLogicY(), record.state);
  refurbishBaseInfo();
  playWorkSound();

  auto* scene = PlayerScene::getSingleton();
  scene->buildCurBuilding();
  if (!isWall(row->ID)) scene->selectBuilding(building);
  return RESULT_OK;
}

ActionResult LogicInfo::upLevel(Building& building, int& missing) {
  if (!building.canBuild()) return RESULT_BUSY;
  missing = 0;
  if (!building.record || !hasFreeWorker()) return RESULT_NOWORKER;
  // The next level is the next ID, and a missing row means there is nothing to upgrade to.
  const BuildingInfo* next = buildingRow(building.buildingId + 1);
  if (!next) return RESULT_FAIL;
  if (const ActionResult paid = pay(next->BuildResource, next->BuildCost, missing); paid != RESULT_OK) return paid;

  UserBuildingInfo& record = *building.record;
  // Must come before headForLevel, which overwrites record.bid: the server is told the level being
  // left, not the one being reached.
  HttpClient::getSingleton()->levelupBuilding(record.bid, record.x, record.y);
  headForLevel(record, *next, next->buildSeconds());
  // If the upgrade takes time, the record keeps its old capacities until endWork.
  if (record.state == BUILDSTATE_NORMAL) takeCapacities(record, *next);
  if (record.barrackIndex >= 0) onAddBarrack(record, *next);
  showAndSelect(record);
  refurbishBaseInfo();
  return RESULT_OK;
}

ActionResult LogicInfo::removeBuilding(Building& building, int& missing) {
  missing = 0;
  if (!building.record) return RESULT_OK;
  if (!hasFreeWorker()) return RESULT_NOWORKER;
  const BuildingInfo* row = buildingRow(building.buildingId);
  // Just obstacles up to the last obstacle ID can be cleared; other buildings are refused before
  // any payment.
  if (!row || !isObstacle(row->ID) || row->ID > kLastObstacleId) return RESULT_FAIL;
  if (const ActionResult paid = pay(row->BuildResource, row->BuildCost, missing); paid != RESULT_OK) return paid;

  UserBuildingInfo& record = *building.record;
  HttpClient::getSingleton()->removeBuilding(row->ID, building.getLogicX(), building.getLogicY());
  headForLevel(record, *row, row->buildSeconds());
  record.curResTime = 0;
  if (record.state == BUILDSTATE_NORMAL) {
    // This erases the record, so neither it nor a pointer to it may be used below.
    onRemoveOtherOK(record.x, record.y);
  } else {
    showAndSelect(record);
  }
  refurbishBaseInfo();
  return RESULT_OK;
}

void LogicInfo::cancelBuild(Building& building) {
  if (!building.record || building.record->state == BUILDSTATE_NORMAL) return;
  UserBuildingInfo& record = *building.record;
  // No row below means a first build, which cancelling takes off the base. With a row below, the
  // building falls back to that level.
  const BuildingInfo* previous = buildingRow(building.buildingId - 1);
  if (!previous && !workableRow(building)) return;

  // Half the price is returned, rounded down: 375 for a cost of 751.
  chgMoney(building.info.BuildResource, building.info.BuildCost / 2);
  if (previous) {
    // As in upLevel, sent while the record still has the ID of the level being worked on.
    HttpClient::getSingleton()->cancelLevelupBuilding(record.bid, record.x, record.y);
    headForLevel(record, *previous, 0);
    if (record.barrackIndex >= 0) onAddBarrack(record, *previous);
    // A login during the upgrade has booked the level that is now given up.
    if (isTownHall(record.bid)) myTownhallLevel = levelOf(record.bid);
    showAndSelect(record);
  } else {
    HttpClient::getSingleton()->removeBuilding(record.bid, record.x, record.y);
    takeOffBase(*this, record);
  }
  refurbishBaseInfo();
}

void LogicInfo::finishBuilding(Building& building) {
  const BuildingInfo* row = workableRow(building);
  if (!row) return;
  // Where the building was last put down, which is where the server has it while the player moves it. Read now: a
  // step of the tutorial may empty the scene.
  const Cell cell{building.record->x, building.record->y};

  endWork(building, *row);
  HttpClient::getSingleton()->updateBuilding(cell.x, cell.y, 0);
  refurbishBaseInfo();
  onBuildingComplete(building);
  refreshIfSelected(building);
  playWorkSound();
  advanceTutorial();
  // For an obstacle, finished work means that its removal is complete. Only the row and the saved
  // cell are used here, since the building may be gone by now.
  if (isObstacle(row->ID)) onRemoveOtherOK(cell.x, cell.y);
}

bool LogicInfo::fastBuilding(Building& building) {
  const BuildingInfo* row = workableRow(building);
  if (!row) return false;
  // Read before endWork sets the timer to zero, because both the price and the message to the
  // server depend on it.
  const int secondsLeft = building.timeLeft;
  const int price = countTime2Gem(secondsLeft);
  // A refusal leaves the building and its timer untouched.
  if (!requireGems(price)) return false;

  chgGem(-price);
  endWork(building, *row);
  HttpClient::getSingleton()->fastBuilding(building.record->x, building.record->y, secondsLeft);
  onBuildingComplete(building);
  refurbishBaseInfo();
  refreshIfSelected(building);
  if (isObstacle(row->ID)) {
    onRemoveOtherOK(building.record->x, building.record->y);
  } else {
    playWorkSound();
  }
  return true;
}

void LogicInfo::onBuildingComplete(Building& building) {
  // Looks up the level in the record, not in the Building, and stops if the table has no such row.
  const BuildingInfo* row = building.record ? buildingRow(building.record->bid) : nullptr;
  if (!row) return;
  const int id = row->ID;

  addExp(row->Exp);
  if (isArmyCamp(id)) openCamp(*this, *building.record, *row);
  if (isBarrack(id)) openBarracks(*this, *building.record, *row);
  if (isTownHall(id)) openTownHall(*this, levelOf(id));
  // Completes the count begun in onAddBuilding, which leaves out huts that are not yet in service.
  if (isBuilderHut(id)) myInfo.workerNums += 1;
  if (isHeroAltar(id)) openAltar(building);
  if (isClanCastle(id)) openCastle(building, levelOf(id));

  onAchievement_BuildingComplete(id);
  onNotify(NOTIFY_USER_INFO);
  SoundMgr::getSingleton()->playEffect("building_finished.mp3");
  if (isStorage(id)) fixStorageReserve(true);
}

void LogicInfo::onRemoveOtherOK(int x, int y) {
  onAchievement_RemoveOtherOK();
  // If no record has this cell, nothing is taken off the base.
  if (UserBuildingInfo* record = findBuilding(x, y)) takeOffBase(*this, *record);
}

}  // namespace kesh
