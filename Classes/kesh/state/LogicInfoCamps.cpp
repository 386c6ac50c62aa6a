/*
 * Manages the troops housed in army camps, in one map for the player and one for the opponent,
 * keyed by the index that the building record carries. addSoldier checks the room of all camps
 * together, books the troop in one of them and, if it comes from a barracks, sends a figure
 * walking there. A drop in battle takes it out again through delSoldierFromTroophousing. Code that
 * changes a camp's troops sets its changed flag.
 */
#include <algorithm>
#include <iterator>

#include "kesh/battle/Person.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

// A camp that is already booked is left alone, with its troops and its old capacity. Whoever
// enlarges a camp has to set maxSpace as well.
void bookCamp(std::map<int, TroophousingInfo>& camps, int id, int capacity) {
  camps.try_emplace(id, TroophousingInfo{.troophousingId = id, .maxSpace = capacity, .soldiers = {}});
}

/// The first camp with room. The last one takes the troop regardless, so that room split over camps is not wasted.
TroophousingInfo& chooseCamp(std::map<int, TroophousingInfo>& camps, int space) {
  const auto hasRoom = [space](const auto& entry) {
    return int64_t{entry.second.usedSpace()} + space <= entry.second.maxSpace;
  };
  // The search stops short of the last camp, so a failed search yields that one. With two camps of
  // 20, each filled to 18, a troop of 4 goes to the second, which then holds 22. The map must not
  // be empty, as the last entry is reached by stepping back from the end.
  return std::find_if(camps.begin(), std::prev(camps.end()), hasRoom)->second;
}

void walkToCamp(int soldierId, const Building& barracks, const TroophousingInfo& camp) {
  auto* scene = PlayerScene::getSingleton();
  Person* unit = scene->addPerson(soldierId, barracks.getLogicX(), barracks.getLogicY(), PersonState::Walk, kDefenders);
  const Building* site = scene->findTroophousing(camp.troophousingId);
  // The troop is already booked at this point, so without a figure or a camp in the scene just the
  // walk is dropped.
  if (!unit || !site) return;

  engine::Point slot;
  // The used space already includes the new troop, because addSoldier books it before calling
  // this.
  PlayerScene::countCurPosTroophousing(slot, camp.usedSpace());
  unit->place = PersonPlace::ArmyCamp;
  unit->housing = site->record;
  unit->slotOffset = {static_cast<int>(slot.x), static_cast<int>(slot.y)};
  // For a camp at 20, 20 and a slot of 2, 1 the troop's home is the cell 18, 19.
  unit->homeCell = {site->getLogicX() - unit->slotOffset.x, site->getLogicY() - unit->slotOffset.y};
  unit->setPersonPath(unit->homeCell.x, unit->homeCell.y);
}

}  // namespace

void LogicInfo::onAddTroophousing(int troophousingId, int capacity) {
  bookCamp(myTroophousings, troophousingId, capacity);
}

void LogicInfo::onAddOtherTroophousing(int troophousingId, int capacity) {
  bookCamp(otherTroophousings, troophousingId, capacity);
}

bool LogicInfo::addSoldier(int soldierId, Building* barracks) {
  if (gameMode != GAMEMODE_NORMAL && gameMode != GAMEMODE_WAIT) return false;
  const SoldierInfo* row = soldierRow(soldierId);
  // The check for an empty map protects chooseCamp, and the room is summed over all camps, so a
  // troop may be accepted although no single camp has space for it.
  if (!row || myTroophousings.empty() || !hasRoomFor(row->HousingSpace)) return false;

  TroophousingInfo& camp = chooseCamp(myTroophousings, row->HousingSpace);
  if (const auto same = std::ranges::find(camp.soldiers, soldierId, &TroophousingSoldierInfo::soldierId);
      same != camp.soldiers.end()) {
    same->nums += 1;
  } else {
    camp.soldiers.push_back({soldierId, 1, row->HousingSpace});
  }
  camp.changed = true;
  if (barracks) walkToCamp(soldierId, *barracks, camp);
  return true;
}

// Takes one troop from the first camp, in index order, that houses the type, and does nothing if
// none does.
void LogicInfo::delSoldierFromTroophousing(int soldierId) {
  for (auto& [id, camp] : myTroophousings) {
    const auto troops = std::ranges::find(camp.soldiers, soldierId, &TroophousingSoldierInfo::soldierId);
    if (troops == camp.soldiers.end()) continue;
    // The entry is gone after the erase, so the iterator must not be used again; the loop is left
    // right away.
    if (--troops->nums <= 0) camp.soldiers.erase(troops);
    camp.changed = true;
    return;
  }
}

void LogicInfo::countTroopSpace(const std::map<int, TroophousingInfo>& camps, int& used, int& capacity) {
  used = 0;
  capacity = 0;
  for (const auto& [id, camp] : camps) {
    addSaturating(used, camp.usedSpace());
    addSaturating(capacity, camp.maxSpace);
  }
}

int LogicInfo::countTroopSpace() const {
  int used = 0;
  int capacity = 0;
  countTroopSpace(myTroophousings, used, capacity);
  return used;
}

// The result is housing space, not heads: two troops that take 5 each count as 10.
int LogicInfo::countSoldierNums() const { return countTroopSpace(); }

bool LogicInfo::hasRoomFor(int space) const {
  int used = 0;
  int capacity = 0;
  countTroopSpace(myTroophousings, used, capacity);
  return int64_t{used} + space <= capacity;
}

// With no camps at all the capacity is 0, so this reports full.
bool LogicInfo::isFullTroophousing() const { return !hasRoomFor(1); }

void LogicInfo::refurbishSoldierNums() {
  troopSpaceMax = 0;
  troopSpaceUsed = 0;
  for (const auto& [id, camp] : myTroophousings) {
    addSaturating(troopSpaceMax, camp.maxSpace);
    addSaturating(troopSpaceUsed, spaceByRows(camp.soldiers));
  }
  // Troops queued in the barracks count as used space too, so the figure can be higher than what
  // the camps hold.
  for (const auto& [id, queue] : myBarracks) addSaturating(troopSpaceUsed, spaceByRows(queue.soldiers));
}

void LogicInfo::onRefurbishAllTroophousing() {
  if (savedActionsWait()) return;
  // Comes before the upload, so that the army sent no longer contains troops the player cannot
  // recruit.
  dismissUnfitTroops();
  uploadArmy();
}

void LogicInfo::dismissUnfitTroops() {
  const auto isUnfit = [this](const TroophousingSoldierInfo& troops) {
    return !canRecruitSoldier(troops.soldierId, false);
  };
  for (auto& [id, camp] : myTroophousings) {
    if (std::erase_if(camp.soldiers, isUnfit) > 0) camp.changed = true;
  }
}

void LogicInfo::onInitTroophousingSoldier() {
  auto* scene = PlayerScene::getSingleton();
  // Without clearing first, a second call would place the same troops again.
  scene->clearNormalSoldier();
  for (const auto& [id, camp] : myTroophousings) scene->onInitTroophousing(camp, false);
}

// Unlike its counterpart for the player's own camps, this does not clear the scene;
// onInitShownTroophousingSoldier does so beforehand.
void LogicInfo::onInitOtherTroophousingSoldier() {
  for (const auto& [id, camp] : otherTroophousings) PlayerScene::getSingleton()->onInitTroophousing(camp, true);
}

void LogicInfo::onInitShownTroophousingSoldier() {
  if (isNormalMode()) return onInitTroophousingSoldier();
  // In a replay the camps' troops may have been fought, and placing them anew would change the battle being shown.
  if (!isVisitMode()) return;
  PlayerScene::getSingleton()->clearNormalSoldier();
  onInitOtherTroophousingSoldier();
}

}  // namespace kesh
