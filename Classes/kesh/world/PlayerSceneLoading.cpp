/*
 * Fills the scene with the player's own base or another one, empties it, and keeps buildings in
 * step with their records. Each record goes through startPlacing and buildCurBuilding while loaded
 * is false, which holds back sounds, map updates and wall offers until the whole base stands.
 * Buildings point back at their records, and most updates find a building by that pointer. A
 * building that goes is moved to retiredBuildings_ instead of being destroyed, and retireBuilding
 * first clears or redirects the scene's pointers to it.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "kesh/battle/Person.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/EnvMapMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/WallMgr.h"
#include "kesh/world/buildings/Building_Clan.h"

namespace kesh {
namespace {

/// Where the view goes on the way home, should the base have no town hall to centre on.
constexpr Cell kHomeView{-1176, -882};

// The building must have a record, which is read here without a check.
void resumeTimer(Building& building) { building.setTime(building.info.buildSeconds(), building.record->lastTime); }

/// The building counts its production on from `seconds`.
void resumeProduction(Building& building, int seconds) {
  building.resSeconds = seconds;
  if (building.hasNewRes()) building.showResTitle();
}

void resumeProduction(Building& building) { resumeProduction(building, building.record->curResTime); }

}  // namespace

void PlayerScene::loadOwnBase() {
  // Buildings come first: initOtherPerson starts the hero at heroAltar, which is set while they
  // load.
  loadBuildings(Base::Own);
  LogicInfo::getSingleton()->onInitTroophousingSoldier();
  initOtherPerson();
}

void PlayerScene::onGoHome() {
  onBuildingSelect(false, nullptr);
  setReplaySpeed(1);
  loadOwnBase();
  setPosition(kHomeView.x, kHomeView.y);
  centerOfTownhall();
  LogicInfo::getSingleton()->onSceneInit_Guide();
  LogicInfo::getSingleton()->fixStorageReserve(true);
}

void PlayerScene::onInitOther() {
  LogicInfo* state = LogicInfo::getSingleton();
  setReplaySpeed(1);
  loadBuildings(Base::Other);
  // The outline is drawn from noDropMap, which the end of loadBuildings has just filled.
  rebuildMapArea(true);
  state->onInitOtherTroophousingSoldier();
  centerOfTownhall();
  // With red set, the scene's rebuildMapArea draws the outline only and leaves the path areas
  // alone, so they are computed here.
  astar.rebuildMapArea();
  refurbishAllWall();
  if (state->pvpFight == LogicInfo::kCampaignFight) takeStageLoot();
  state->fixStorageReserve(false);
}

void PlayerScene::takeStageLoot() {
  LogicInfo* state = LogicInfo::getSingleton();
  const EnvStageInfo* stage = EnvMapMgr::getSingleton()->getEnvStageInfo(state->envStageId);
  // Without a stage the loot figures keep their earlier values.
  if (!stage) return;
  state->otherInfo.maxGold = stage->gold;
  state->otherInfo.gold = stage->gold;
  state->otherInfo.maxOil = stage->oil;
  state->otherInfo.oil = stage->oil;
}

// Buildings keep the address of the record they were made from, so the records must stay where
// they are for as long as the buildings use them.
void PlayerScene::loadBuildings(Base base) {
  LogicInfo* state = LogicInfo::getSingleton();
  loaded = false;
  for (UserBuildingInfo& record : base == Base::Own ? state->myBuildings : state->otherBuildings)
    loadBuilding(record, base);
  // Must be set before the refresh below, which returns at once while it is false.
  loaded = true;
  onRefurbishLogicMap(false);
}

void PlayerScene::loadBuilding(UserBuildingInfo& record, Base base) {
  if (!isOnGrid(record.x, record.y)) return;
  Building* building = startPlacing(record.bid, {record.x, record.y}, &record);
  if (!building) return;

  if (base == Base::Own) {
    resumeTimer(*building);
  } else if (record.occupiesWorker()) {
    building->showFence(true);
  }
  // An own collector that has just been emptied must go on producing.
  const int leastProduction = base == Base::Own ? 0 : 1;
  // With a curResTime of 0 an own collector resumes, while one in another base does not.
  if (record.timeRes > 0 && record.curResTime >= leastProduction) resumeProduction(*building);
  noteLandmark(*building, base);

  // Works on curBuilding, which startPlacing has set. If the building cannot stand here it comes
  // back in PLACESTATE_MOVING, which is what the test below looks for.
  buildCurBuilding();
  // The owner can move a building off a spot where it may not stand; in anyone else's eyes it is not there.
  if (base == Base::Other && building->placeState == PLACESTATE_MOVING) deleteBuilding(building);
}

// Only an own base fills collectors and clanCastle. If a building is deleted right after this,
// retireBuilding takes the pointers back.
void PlayerScene::noteLandmark(Building& building, Base base) {
  const int id = building.buildingId;
  if (isTownHall(id)) townHall = &building;
  if (isHeroAltar(id)) heroAltar = &building;
  if (base == Base::Own) {
    if (isCollector(id)) collectors.push_back(&building);
    if (isClanCastle(id)) clanCastle = &building;
  } else if (isHeroAltar(id)) {
    defenceHeroOut = false;
  }
}

void PlayerScene::clearScene() {
  clearSelectWall_line();
  townHall = heroAltar = clanCastle = curBuilding = nullptr;
  hero = nullptr;
  defenceHeroOut = false;
  collectors.clear();
  SkillMgr::getSingleton()->clearPending();
  AniObjMgr::getSingleton()->cleanup();
  GuideMgr::getSingleton()->hideArrow();
  GuideMgr::getSingleton()->targetBuilding = nullptr;
  hideArrow();
  hideBuildUI();

  for (const auto& projectile : projectiles) removeParticle(projectile);
  projectiles.clear();

  // Buildings go first: a tower takes its archers with it.
  for (const auto& building : buildings) building->releaseFromScene();
  // The list is emptied without destroying the buildings, so a pointer still in use by a caller
  // remains valid.
  std::ranges::move(std::exchange(buildings, {}), std::back_inserter(retiredBuildings_));
  onWallsChanged();
  WallMgr::getSingleton()->clear();
  for (auto& units : sideLists) {
    for (const auto& unit : units) unit->releaseFromScene();
    // Units, unlike buildings, are destroyed at once.
    units.clear();
  }

  for (_TombInfo& tomb : tombs) discard(tomb.sprite);
  tombs.clear();
  clearOutline();
  if (buildingBatch) buildingBatch->removeAllChildren();
  if (effectBatch) effectBatch->removeAllChildren();
}

void PlayerScene::deleteBuilding(Building* building) {
  if (building) retireBuilding(*building);
}

// A replacement inherits the roles of the old building; without one they become null. The
// replacement need not be in buildings yet.
void PlayerScene::retireBuilding(Building& building, Building* replacement) {
  if (curBuilding == &building) curBuilding = nullptr;
  const auto place = std::ranges::find(buildings, &building, &std::unique_ptr<Building>::get);
  if (place == buildings.end()) return;
  // Moved out before the erase, which would otherwise destroy the building that the rest of this
  // method still uses.
  retiredBuildings_.push_back(std::move(*place));
  buildings.erase(place);
  onWallsChanged();

  for (Building** role : {&townHall, &heroAltar, &clanCastle, &GuideMgr::getSingleton()->targetBuilding}) {
    if (*role == &building) *role = replacement;
  }
  chgSelectWall_line(&building, replacement);
  chgResBuilding(&building, replacement);
  forgetObject(building);
  building.releaseFromScene();
  // The joints are redone only when the wall leaves a gap, not when another takes its place.
  if (building.classCode == BUILDINGTYPE_WALL && !replacement) rebuildJointsToward(building.getCell());
}

void PlayerScene::onRemoveBuilding(UserBuildingInfo* record) {
  // Not told by the cell: the player may be holding another building over the one that goes.
  if (curBuilding && curBuilding->record == record) {
    hideArrow();
    curBuilding = nullptr;
    onBuildingSelect(false, nullptr);
  }
  Building* building = firstBuilding([record](const Building& candidate) { return candidate.record == record; });
  if (!building) return;
  // From here on, code that looks buildings up by record passes over this one, even if it stays in
  // the list until its tick ends.
  building->record = nullptr;
  // A cleared obstacle is in the middle of its own tick, after which it is taken away.
  if (!building->removeMark) retireBuilding(*building);
}

Building* PlayerScene::onUpdateBuilding(UserBuildingInfo* record) {
  Building* old = firstBuilding([record](const Building& building) { return building.record == record; });
  if (!old) return nullptr;
  chgResBuilding(old, nullptr);
  // With the same id only the timer and production need refreshing, and the object stays. Another
  // id needs a new object, since the id decides what newBuilding makes.
  if (old->buildingId == record->bid) {
    resumeTimer(*old);
    if (old->isComplete()) resumeProduction(*old);
    return old;
  }

  // What the old level has made since the base was loaded is in its count only: the record holds what the server
  // reported then, less the harvests. The server keeps the production through an upgrade and its cancel alike.
  const int produced = old->resSeconds;
  // Made before the old building goes, so that retireBuilding can hand the roles straight over. If
  // none is made, the old one still goes and the result is null.
  std::unique_ptr<Building> replacement = createBuilding(record->bid, {record->x, record->y}, record);
  retireBuilding(*old, replacement.get());
  if (!replacement) return nullptr;
  Building* building = adoptBuilding(std::move(replacement));
  resumeTimer(*building);
  // A negative count is not carried over.
  if (record->timeRes > 0 && produced >= 0) resumeProduction(*building, produced);
  // The old building left collectors at the top, so retireBuilding had no entry to swap and this
  // adds no duplicate.
  if (isCollector(record->bid)) collectors.push_back(building);
  curBuilding = building;
  building->chgState(PLACESTATE_MOVING);
  building->setLogicPos(record->x, record->y);
  return building;
}

void PlayerScene::onUpdateBarrack(const BarrackInfo& queue) {
  // Only the front of the queue is timed; an empty queue leaves the building's timer as it is.
  if (queue.soldiers.empty()) return;
  for (const auto& building : buildings) {
    if (building->record && building->record->barrackIndex == queue.barrackId) {
      building->setTime(queue.soldiers.front().trainTime, queue.lastTime);
    }
  }
}

void PlayerScene::updateClan(int flagOn, int icon, const char* name) {
  if (!LogicInfo::getSingleton()->isNormalMode()) return;
  // The cast is unchecked, so getClanBuilding must return a Building_Clan or null.
  if (Building* castle = getClanBuilding()) static_cast<Building_Clan*>(castle)->updateClan(flagOn, icon, name);
}

void PlayerScene::onFastUpgradeSoldier(int ms) {
  Building* laboratory = firstBuilding([](const Building& building) { return isLaboratory(building.buildingId); });
  if (laboratory) LogicInfo::getSingleton()->onRefurbishLabMS(ms, *laboratory);
}

}  // namespace kesh
