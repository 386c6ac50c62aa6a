/*
 * Turns building records into the running state of the two bases. For the player's own base,
 * onAddBuilding books workers, reserves, barracks and camps, and refurbishBaseInfo later recounts
 * busy workers and capacities from the records alone. For an opponent's base, onAddOtherBuilding
 * works out what can be looted, which needs both town-hall levels to be set beforehand. Scene
 * buildings point at these records, so a record must outlive the building that shows it. harvest
 * moves a collector's yield into the player's money and tells the server how many seconds were
 * used up.
 */
#include <algorithm>

#include "helpers/TextHelpers.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// Traps, decorations and obstacles start here.
constexpr int kFirstIndestructibleId = 50000;

// Relies on the levels of a kind having consecutive IDs. The result is null where the table has no
// row just below, as for a first level.
const BuildingInfo* rowBelow(const BuildingInfo& row) { return buildingRow(row.ID - 1); }

// The product is formed in 64 bits, as seconds times rate can exceed an int. Half an hour at 1000
// per hour gives 500; fractions are dropped.
int64_t producedIn(int64_t seconds, const BuildingInfo& row) { return seconds * row.ResourcePerHour / kSecondsPerHour; }

/// Raiding a weaker base pays less: a quarter for each town-hall level of difference, and next to nothing from four.
int scaleLoot(int amount, int townHallLead) {
  constexpr int kFullEffect = 4;
  constexpr double kLeastShare = 0.05;
  constexpr float kSharePerLevel = 0.25f;
  // For an amount of 1000, a lead of 1 pays 750, a lead of 2 pays 500 and a lead of -2 pays 1500.
  // At a lead of 4 the formula below would reach zero, so a twentieth, here 50, is paid instead.
  if (townHallLead >= kFullEffect) return wholePart(amount * kLeastShare);
  // The bonus stops at double the amount. Doubling can pass the range of int, hence the 64 bits
  // and the saturation.
  if (townHallLead <= -kFullEffect) return saturate(int64_t{amount} * 2);
  return wholePart(static_cast<float>(amount) * (kSharePerLevel * static_cast<float>(kFullEffect - townHallLead)));
}

void offerCollectorLoot(UserInfo& owner, UserBuildingInfo& record, const BuildingInfo& row, int townHallLead) {
  constexpr int kLootedPart = 2;
  int64_t produced = producedIn(record.curResTime, row);
  // A value outside the range, negative ones included, counts as a full collector. With a maxRes
  // of 500, a computed 800 becomes 500, and half of that, 250, goes on to be scaled.
  if (produced < 0 || produced > record.maxRes) produced = record.maxRes;
  const int loot = scaleLoot(saturate(produced / kLootedPart), townHallLead);
  if (row.ProducesResource == MONEY_GOLD) {
    record.storeGold = loot;
    // For the opponent maxGold and maxOil add up the loot on offer, whereas for the player's own
    // base they add up storage capacity.
    addSaturating(owner.maxGold, loot);
  } else if (row.ProducesResource == MONEY_OIL) {
    record.storeOil = loot;
    addSaturating(owner.maxOil, loot);
  }
}

/// The town hall gives up all that it holds, and any building but a storage nothing.
void offerStoredLoot(UserInfo& owner, UserBuildingInfo& record, int townHallLead) {
  constexpr int kLootedPart = 4;
  for (int* stored : {&record.storeGold, &record.storeOil}) {
    // At equal town-hall levels a storage holding 4000 offers 1000, while a town hall holding 1000
    // keeps that figure untouched.
    if (isStorage(record.bid)) *stored = scaleLoot(*stored / kLootedPart, townHallLead);
    if (!holdsReserves(record.bid)) *stored = 0;
  }
  addSaturating(owner.maxGold, record.storeGold);
  addSaturating(owner.maxOil, record.storeOil);
}

void bookReserves(UserInfo& owner, const UserBuildingInfo& record, const BuildingInfo& row) {
  // What is stored counts in every state of the building; the capacity added below depends on the
  // state.
  addSaturating(owner.gold, record.storeGold);
  addSaturating(owner.oil, record.storeOil);
  if (record.state == BUILDSTATE_NORMAL) {
    addSaturating(owner.maxGold, record.maxStoreGold);
    addSaturating(owner.maxOil, record.maxStoreOil);
  } else if ((record.state == BUILDSTATE_UPGRADING || record.state == BUILDSTATE_NEW) && rowBelow(row)) {
    addSaturating(owner.maxGold, row.MaxStoredGold);
    addSaturating(owner.maxOil, row.MaxStoredElixir);
  }
}

/// The row of the level that is in service: the one below during an upgrade, none before the first is built.
const BuildingInfo* rowInService(const UserBuildingInfo& record, const BuildingInfo& row) {
  if (record.state == BUILDSTATE_NORMAL) return &row;
  return record.state == BUILDSTATE_UPGRADING ? rowBelow(row) : nullptr;
}

}  // namespace

void LogicInfo::onAddBuilding(UserBuildingInfo& record) {
  const BuildingInfo* row = buildingRow(record.bid);
  if (!row) return;
  takeProduction(record, *row);

  // A hut that is still being built is counted by onBuildingComplete instead, so that it adds its
  // worker once.
  if (isBuilderHut(record.bid) && record.state == BUILDSTATE_NORMAL) myInfo.workerNums += 1;
  if (holdsReserves(record.bid)) bookReserves(myInfo, record, *row);
  if (isCollector(record.bid)) record.curResTime = std::max(record.curResTime, 0);

  // A barracks or camp that was never finished gets its index from onBuildingComplete.
  record.barrackIndex = -1;
  record.troophousingIndex = -1;
  if (isBarrack(record.bid)) {
    myInfo.barrackLevel = std::max(myInfo.barrackLevel, levelOf(record.bid));
    if (record.state != BUILDSTATE_NEW && record.state != BUILDSTATE_BUILDING) {
      // The number of barracks booked so far serves as the index, so the first gets 0. Camps are
      // numbered in the same way.
      record.barrackIndex = static_cast<int>(myBarracks.size());
      onAddBarrack(record, *row);
    }
  } else if (const BuildingInfo* inService = rowInService(record, *row); inService && isArmyCamp(record.bid)) {
    record.troophousingIndex = static_cast<int>(myTroophousings.size());
    // A camp being upgraded still offers the space of its old level; openCamp raises it when the
    // work is done.
    onAddTroophousing(record.troophousingIndex, inService->HousingSpace);
  }
  onNotify(NOTIFY_USER_INFO);
}

void LogicInfo::onAddOtherBuilding(UserBuildingInfo& record) {
  const BuildingInfo* row = buildingRow(record.bid);
  if (!row) return;
  takeProduction(record, *row);

  // Positive when the player's town hall is the higher one, which lowers the loot.
  const int townHallLead = myTownhallLevel - otherTownhallLevel;
  if (isCollector(record.bid)) {
    offerCollectorLoot(otherInfo, record, *row, townHallLead);
  } else {
    offerStoredLoot(otherInfo, record, townHallLead);
  }
  // shakeLoose works on a pair of counters, the exact remainder and the whole units left. The
  // whole count is taken from the float and not from the store, so that both start at the same
  // value even where a float cannot hold a large int exactly.
  record.lootGold = static_cast<float>(record.storeGold);
  record.lootOil = static_cast<float>(record.storeOil);
  record.lootGoldNums = wholePart(record.lootGold);
  record.lootOilNums = wholePart(record.lootOil);

  if (isBarrack(record.bid)) otherInfo.barrackLevel = std::max(otherInfo.barrackLevel, levelOf(record.bid));
  record.troophousingIndex = isArmyCamp(record.bid) ? static_cast<int>(otherTroophousings.size()) : -1;
  if (record.troophousingIndex >= 0) onAddOtherTroophousing(record.troophousingIndex, row->HousingSpace);
}

// Compares addresses, not contents, and does nothing for a record that is not in the list.
// Afterwards pointers to the erased record are invalid, while those to other records stay good.
void LogicInfo::eraseMyBuilding(const UserBuildingInfo* record) {
  myBuildings.remove_if([record](const UserBuildingInfo& candidate) { return &candidate == record; });
}

void LogicInfo::clearMyScene() {
  // The scene goes first, because its buildings hold pointers to the records cleared next.
  PlayerScene::getSingleton()->clearScene();
  myBuildings.clear();
}

void LogicInfo::clearOtherScene() {
  PlayerScene::getSingleton()->clearScene();
  otherBuildings.clear();
  // Emptying the camps makes the next opponent's camps start again at index 0.
  otherTroophousings.clear();
}

void LogicInfo::refurbishBaseInfo() {
  myInfo.busyWorkers = 0;
  myInfo.maxGold = 0;
  myInfo.maxOil = 0;
  for (const auto& record : myBuildings) {
    if (record.occupiesWorker()) myInfo.busyWorkers += 1;
    // During an upgrade the record still has the capacities of the level below.
    if (holdsReserves(record.bid) && buildingRow(record.state == BUILDSTATE_NORMAL ? record.bid : record.bid - 1)) {
      // A storage under construction for the first time adds nothing, since no row lies below its
      // own.
      addSaturating(myInfo.maxGold, record.maxStoreGold);
      addSaturating(myInfo.maxOil, record.maxStoreOil);
    }
  }
  onRefurbishTownhall();
  onNotify(NOTIFY_USER_INFO);
}

void LogicInfo::onRefurbishTownhall() {
  buildingNums = {};
  labLevel = 0;
  for (const auto& record : myBuildings) {
    // A building that has been placed but not yet paid for does not count towards the limits.
    if (record.state == BUILDSTATE_NEW) continue;
    const int level = levelOf(record.bid);
    buildingNums.add(kindOf(record.bid));
    if (isLaboratory(record.bid)) labLevel = level;
    // A town hall on its way to level 5 still counts as level 4.
    if (isTownHall(record.bid)) buildingNums.level = record.state == BUILDSTATE_NORMAL ? level : level - 1;
  }
}

// Matches the exact cell stored in the record, not any cell the building covers. Returns null if
// none matches.
UserBuildingInfo* LogicInfo::findBuilding(int x, int y) {
  const auto found =
      std::ranges::find_if(myBuildings, [&](const auto& record) { return record.x == x && record.y == y; });
  return found != myBuildings.end() ? &*found : nullptr;
}

bool LogicInfo::isTownHallComplete() const {
  return std::ranges::any_of(
      myBuildings, [](const auto& record) { return isTownHall(record.bid) && record.state == BUILDSTATE_NORMAL; });
}

// A castle of level 3 gives 2. Level 1 gives 0, the same as having no castle.
int LogicInfo::getMyClanBuildingLevel() const {
  const auto castle = std::ranges::find_if(myBuildings, isClanCastle, &UserBuildingInfo::bid);
  return castle != myBuildings.end() ? std::max(levelOf(castle->bid) - 1, 0) : 0;
}

// busyWorkers is as fresh as the last refurbishBaseInfo, so work that starts or ends has to be
// followed by that call.
bool LogicInfo::hasFreeWorker() const { return myInfo.busyWorkers < myInfo.workerNums; }

bool LogicInfo::canBuildingWall() const {
  return buildingNums.count(BUILDING_WALL) < TownhallLevelInfo::getSingleton()->getBuildingMaxNums(BUILDING_WALL);
}

void LogicInfo::harvest(Building& collector) {
  if (!collector.record || !collector.hasNewRes()) return;
  auto* scene = PlayerScene::getSingleton();
  const BuildingInfo& row = collector.info;

  if (row.ProducesResource == MONEY_GOLD || row.ProducesResource == MONEY_OIL) {
    const bool gold = row.ProducesResource == MONEY_GOLD;
    const int64_t capacity = gold ? myInfo.maxGold : myInfo.maxOil;
    // The balance may lie above the capacity, in which case there is no room rather than a
    // negative one. Harvesting then shows the note and ends up with zero seconds and zero yield.
    const int64_t room = std::max<int64_t>(capacity - getMoney(row.ProducesResource), 0);
    if (room == 0) scene->addNote(localText(gold ? "gold_storages_full_tip" : "elixir_storages_full_tip"));

    int seconds = collector.resSeconds;
    int64_t amount = std::min<int64_t>(producedIn(seconds, row), collectorCapacity(row));
    if (amount > room) {
      // Rounded up so that the room gets filled: for a room of 100 at 7000 per hour it takes 52
      // seconds, where 51 would yield 99. A rate of zero never gets here, because its amount of 0
      // cannot exceed the room.
      seconds = saturate((room * kSecondsPerHour + row.ResourcePerHour - 1) / row.ResourcePerHour);
      amount = producedIn(seconds, row);
    }
    if (amount != 0) {
      chgMoney(row.ProducesResource, saturate(amount));
      // Where the collector was last put down, which is where the server has it while the player moves it.
      HttpClient::getSingleton()->harvest(collector.record->x, collector.record->y, seconds);
      // Takes off just the seconds that were harvested. If 200 of 600 seconds fill the storages,
      // the other 400 stay in the collector for later.
      addSaturating(collector.record->curTime, seconds);
      addSaturating(collector.record->curResTime, -seconds);
      collector.resSeconds -= seconds;
    }
  }
  if (scene->curBuilding == &collector) scene->onBuildingSelect(true, &collector);
}

bool LogicInfo::isNeedDestroyBuidling(int buildingId) {
  return isCanDestroyBuidling(buildingId) && !isWall(buildingId);
}

bool LogicInfo::isCanDestroyBuidling(int buildingId) {
  return buildingId < kFirstIndestructibleId && !isClanCastle(buildingId);
}

}  // namespace kesh
