/*
 * Runs the player's troop research. addUpgradeSoldier takes the elixir and writes an entry into
 * `soldierUpgrade`, onRefurbishLabMS counts it down, and at zero onMyRefurbishSoldierLevel carries
 * the new level to `myInfo.soldierLevels`, the scene and the camps. `soldierIds` and `lastTimes`
 * run in parallel, and only their first `nums` places are in use.
 */
#include <algorithm>
#include <span>

#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

void upload(SoldierUpgradeInfo& research) { HttpClient::getSingleton()->updateUpgradeSoldier(research); }

int researchSeconds(int soldierId) {
  const SoldierInfo* row = soldierRow(soldierId);
  return row ? saturate(int64_t{row->UpgradeTimeH} * kSecondsPerHour) : 0;
}

bool isRunning(int secondsLeft) { return secondsLeft > 0; }

std::span<const int> timesInUse(const SoldierUpgradeInfo& research) {
  return std::span(research.lastTimes).first(research.nums);
}

/// Raises the troops of a camp. They keep their housing space.
void raiseKind(TroophousingInfo& camp, int soldierId) {
  for (auto& troops : camp.soldiers) {
    if (kindOf(troops.soldierId) != kindOf(soldierId)) continue;
    troops.soldierId = soldierId;
    camp.changed = true;
  }
}

}  // namespace

// `soldierId` names the level to reach, not the present one. pay changes only the local balance,
// so the server hears of the elixir through subMoney.
ActionResult LogicInfo::addUpgradeSoldier(int soldierId, int& missing) {
  const SoldierInfo* row = soldierRow(soldierId);
  if (!row) return RESULT_FAIL;
  if (const ActionResult paid = pay(MONEY_OIL, row->UpgradeCost, missing); paid != RESULT_OK) return paid;

  HttpClient::getSingleton()->subMoney(0, 0, row->UpgradeCost);
  addSoldierUpgradeInfo(soldierId, researchSeconds(soldierId));
  soldierUpgrade.changed = true;
  upload(soldierUpgrade);
  refurbishBaseInfo();
  return RESULT_OK;
}

// Each troop kind has one entry, reused from level to level. An entry at level 2 accepts only
// level 3, and only once its own time has run out.
void LogicInfo::addSoldierUpgradeInfo(int soldierId, int seconds) {
  auto& ids = soldierUpgrade.soldierIds;
  auto& times = soldierUpgrade.lastTimes;
  int entry = 0;
  while (entry < soldierUpgrade.nums && kindOf(ids[entry]) != kindOf(soldierId)) ++entry;

  if (entry == kTroopKindCount) return;
  if (entry == soldierUpgrade.nums) {
    ++soldierUpgrade.nums;
  } else if (levelOf(ids[entry]) + 1 != levelOf(soldierId) || isRunning(times[entry])) {
    return;
  }
  ids[entry] = soldierId;
  times[entry] = seconds;
}

int LogicInfo::getResearchSeconds() const {
  int seconds = 0;
  for (const int left : timesInUse(soldierUpgrade)) addSaturating(seconds, std::max(left, 0));
  return seconds;
}

// Returns the gems still missing, or 0 once the remaining time of all entries is paid for.
int LogicInfo::fastSoldierUpgrade() {
  const int seconds = getResearchSeconds();
  if (const int missing = payGemsToSkip(seconds); missing > 0) return missing;

  PlayerScene::getSingleton()->onFastUpgradeSoldier(saturate(int64_t{seconds} * kMsPerSecond));
  onNotify(NOTIFY_USER_INFO);
  return 0;
}

void LogicInfo::onRefurbishLabMS(int ms, Building& laboratory) {
  if (!isNormalMode()) return;
  if (soldierUpgrade.nums <= 0) laboratory.setTime(0, 0);

  addSaturating(soldierUpgrade.curTimeMs, ms);
  // Whole seconds are taken and the rest is kept: 2,500 ms count as 2 seconds and leave 500.
  if (soldierUpgrade.curTimeMs <= kMsPerSecond) return;
  const int seconds = soldierUpgrade.curTimeMs / kMsPerSecond;
  soldierUpgrade.curTimeMs %= kMsPerSecond;

  for (int entry = 0; entry < soldierUpgrade.nums; ++entry) {
    int& left = soldierUpgrade.lastTimes[entry];
    if (!isRunning(left)) continue;
    // Entries run in order: the first with time to spare takes the seconds, and later ones wait.
    if (left > seconds) {
      left -= seconds;
      laboratory.setTime(researchSeconds(soldierUpgrade.soldierIds[entry]), left);
      return;
    }
    left = 0;
    laboratory.setTime(0, 0);
    onMyRefurbishSoldierLevel();
    onNotify(NOTIFY_USER_INFO);
  }
}

void LogicInfo::onMyRefurbishSoldierLevel() {
  for (int entry = 0; entry < soldierUpgrade.nums; ++entry) {
    const int id = soldierUpgrade.soldierIds[entry];
    if (isRunning(soldierUpgrade.lastTimes[entry])) {
      // The level below stays in effect until the research ends. Ids of a kind rise by one per
      // level, and level 1 has none below.
      chgMySoldierLevel(levelOf(id) > 1 ? id - 1 : id);
    } else {
      chgMySoldierLevel(id);
      // Quiet, so that all finished entries share the one upload after the loop.
      onSoldierUpgrade(id, true);
    }
  }
  if (soldierUpgrade.changed) upload(soldierUpgrade);
  onRefurbishAllTroophousing();
}

void LogicInfo::onSoldierUpgrade(int soldierId, bool quiet) {
  soldierUpgrade.changed = true;
  PlayerScene::getSingleton()->onSoldierUpgrade(soldierId);
  for (auto& [id, camp] : myTroophousings) raiseKind(camp, soldierId);
  if (!quiet) upload(soldierUpgrade);
}

int LogicInfo::getCurUpgradeSoldier() const {
  const auto times = timesInUse(soldierUpgrade);
  const auto running = std::ranges::find_if(times, isRunning);
  return running != times.end() ? soldierUpgrade.soldierIds[running - times.begin()] : -1;
}

int LogicInfo::countSoldierUpgradeNums() const {
  return static_cast<int>(std::ranges::count_if(timesInUse(soldierUpgrade), isRunning));
}

bool LogicInfo::canUpgradeLaboratry() const { return countSoldierUpgradeNums() == 0; }

// Takes the slot of the same kind, else the first empty one, which holds 0. With neither, nothing
// changes.
void LogicInfo::chgMySoldierLevel(int soldierId) {
  auto& levels = myInfo.soldierLevels;
  auto slot = std::ranges::find(levels, kindOf(soldierId), kindOf);
  if (slot == levels.end()) slot = std::ranges::find(levels, 0);
  if (slot != levels.end()) *slot = soldierId;
}

// Gives a full id, not a bare level. A kind without a slot counts as level 1.
int LogicInfo::getMySoldierLevel(int soldierId) const {
  const auto slot = std::ranges::find(myInfo.soldierLevels, kindOf(soldierId), kindOf);
  return slot != myInfo.soldierLevels.end() ? *slot : makeId(kindOf(soldierId), 1);
}

int LogicInfo::getSoldierlevel(int index) const {
  return levelOf(getMySoldierLevel(makeId(kFirstTroopKind + index, 1)));
}

// Stops at the first level without a row, so a kind's levels must have no gaps.
int LogicInfo::getSoldierMaxLevel(int index) const {
  int level = 0;
  while (soldierRow(makeId(kFirstTroopKind + index, level + 1))) ++level;
  return level;
}

}  // namespace kesh
