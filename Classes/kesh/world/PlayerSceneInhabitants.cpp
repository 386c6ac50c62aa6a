/*
 * Puts troops, the hero and villagers into the scene and takes them out again. New units go
 * through addPerson, which stores them in the list of their side; that list owns them, while hero
 * is a bare pointer to one of them. Buildings have to be loaded first, because camp troops are
 * placed relative to their camp and the hero starts at heroAltar.
 */
#include <cstdlib>
#include <utility>

#include "kesh/battle/Person.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// The troops of a camp stand within a square of this side.
constexpr int kCampSpread = 7;
/// Beyond one for each level of the town hall.
constexpr int kExtraVillagers = 5;
constexpr int kShortestRestMs = 1000;
constexpr int kRestSpreadMs = 3000;

// Both coordinates come out between 1 and 7: a spot of 10 gives {7 - 1, 7 - 3}, that is {6, 4}.
Cell randomCampSlot() {
  const int spot = static_cast<int>(lrand48() % (kCampSpread * kCampSpread));
  return {kCampSpread - spot / kCampSpread, kCampSpread - spot % kCampSpread};
}

}  // namespace

Person* PlayerScene::addPerson(int troopId, int x, int y, PersonState state, int side) {
  std::unique_ptr<Person> made = PersonMgr::getSingleton()->newPerson(troopId, *this, side);
  if (!made) return nullptr;
  const bool isHero = isHeroRangeId(troopId);
  made->init(troopId, x, y, state, isHero ? HeroMgr::getSingleton()->myHero.skill3 : 0);
  // The list holds unique_ptrs, so the returned pointer stays good when the list grows.
  Person* unit = sideLists[side].emplace_back(std::move(made)).get();
  if (isHero) {
    if (hero) hero->releaseFromScene();
    if (heroAltar) unit->guardRange = heroAltar->info.AttackRange;
    hero = unit;
  }
  return unit;
}

// The test runs twice on a unit, the second time after releaseFromScene, so it must not depend on
// anything that call changes. Villagers are not visited.
void PlayerScene::removeUnits(bool (*matches)(const Person&)) {
  for (const int side : {kAttackers, kDefenders}) {
    for (const auto& unit : sideLists[side]) {
      if (!matches(*unit)) continue;
      // The unit is destroyed below, so hero must let go of it first.
      if (hero == unit.get()) hero = nullptr;
      forgetObject(*unit);
      unit->releaseFromScene();
    }
    // Erasing waits for the end of the loop, whose iterators it would invalidate.
    std::erase_if(sideLists[side], [matches](const auto& unit) { return matches(*unit); });
  }
}

void PlayerScene::clearNormalSoldier() {
  removeUnits([](const Person& unit) { return unit.place == PersonPlace::ArmyCamp; });
}

void PlayerScene::clearHero() {
  removeUnits([](const Person& unit) { return unit.isHero(); });
}

void PlayerScene::countCurPosTroophousing(engine::Point& slot, int) {
  const Cell offset = randomCampSlot();
  slot = {offset.x, offset.y};
}

void PlayerScene::onInitTroophousing(const TroophousingInfo& housing, bool otherBase, bool) {
  for (const auto& camp : buildings) {
    if (!camp->record || camp->record->troophousingIndex != housing.troophousingId) continue;
    for (const TroophousingSoldierInfo& troops : housing.soldiers) {
      if (!LogicInfo::getSingleton()->canRecruitSoldier(troops.soldierId, otherBase)) continue;
      for (int i = 0; i < troops.nums; ++i) addCampTroop(troops.soldierId, *camp);
    }
  }
}

void PlayerScene::addCampTroop(int troopId, const Building& camp) {
  const Cell slot = randomCampSlot();
  // A camp at {20, 20} with slot {6, 4} gives {14, 16}. Slots are subtracted because a footprint
  // extends from the building's cell towards lower coordinates.
  const Cell home = camp.getCell() - slot;
  Person* unit = addPerson(troopId, home.x, home.y, PersonState::Normal, kDefenders);
  if (!unit) return;
  // clearNormalSoldier finds camp troops by this mark alone.
  unit->place = PersonPlace::ArmyCamp;
  unit->housing = camp.record;
  unit->homeCell = home;
  unit->slotOffset = slot;
}

void PlayerScene::onTroophousingMov(Building& camp) {
  for (const auto& unit : sideLists[kDefenders]) unit->onTroophousingMov(camp);
}

void PlayerScene::addIdler(int troopId, int side, const Building* home) {
  Cell cell;
  randXY(cell.x, cell.y);
  // A home overrides the random cell, so a hero without an altar starts wherever randXY put it.
  if (home) cell = home->getCell();
  Person* unit = addPerson(troopId, cell.x, cell.y, PersonState::Normal, side);
  // The first rest lies between 1000 and 3999.
  if (unit) unit->idleTimer = kShortestRestMs + static_cast<int>(lrand48() % kRestSpreadMs);
}

void PlayerScene::initHero() { addIdler(HeroMgr::getSingleton()->myHero.heroid, kDefenders, heroAltar); }

void PlayerScene::initOtherPerson() {
  if (HeroMgr::getSingleton()->myHero.heroid != 0) initHero();
  const int villagers = LogicInfo::getSingleton()->myTownhallLevel + kExtraVillagers;
  for (int i = 0; i < villagers; ++i) addIdler(kVillagerId, kVillagers, nullptr);
}

void PlayerScene::onUpdateHero() {
  // chgHP is given a difference: 80 stored against 100 on the unit passes -20.
  if (hero) hero->chgHP(HeroMgr::getSingleton()->myHero.hp - hero->getHP(), false, false);
}

void PlayerScene::onSoldierUpgrade(int troopId) {
  for (const int side : {kAttackers, kDefenders}) {
    for (const auto& unit : sideLists[side]) {
      if (unit->isAlive() && !unit->isOnTower()) unit->upgrade(troopId);
    }
  }
}

}  // namespace kesh
