/*
 * Keeps the account of an attack, from the army on offer to the loot, the stars and the cups.
 * refurbishFightSoldierInfo fills the list that drops are taken from, so it has to run before
 * them. The first drop starts the battle through beginFight, which resets the score and records
 * both players as they stand. From then on, hits and falling buildings move loot from otherInfo
 * into fightScore, and falling buildings raise the destruction rate and the stars. Once
 * fightStopped is set, drops, hits and deaths no longer change the account.
 */
#include <algorithm>
#include <cmath>

#include "helpers/ServerClock.h"
#include "kesh/battle/Person.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/RandMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr int kAllStars = 3;
constexpr float kHalfDestroyed = 0.5f;

// Keeps one entry per troop type: 5 of a type in one camp and 3 in another end up as a single
// entry of 8.
void addTroops(std::list<FightSoldierInfo>& troops, int soldierId, int count) {
  const auto entry = std::ranges::find(troops, soldierId, &FightSoldierInfo::soldierId);
  if (entry == troops.end()) {
    troops.emplace_back(soldierId, count);
  } else {
    addSaturating(entry->nums, count);
  }
}

template <typename Visitor>
void forEachHousedTroop(const std::map<int, TroophousingInfo>& camps, Visitor visit) {
  for (const auto& [id, camp] : camps) {
    for (const TroophousingSoldierInfo& troops : camp.soldiers) {
      if (troops.nums > 0) visit(troops.soldierId, troops.nums);
    }
  }
}

// The score gets its own copy of these figures, so loot taken from otherInfo during the battle
// does not alter the defender recorded in it.
FightUserInfo fighterOf(const UserInfo& player) {
  FightUserInfo fighter;
  fighter.uid = player.uid;
  fighter.setName(player.name);
  fighter.gold = player.gold;
  fighter.oil = player.oil;
  fighter.level = player.level;
  fighter.exp = player.exp;
  fighter.cup = player.cup;
  return fighter;
}

/// Moves loot from the defender to the score, as far as the defender still has it.
void takeLoot(int amount, nimbo::EncryptInt& defenderHas, int& looted) {
  // With 300 asked for and 200 left, 200 change hands; a negative amount moves nothing.
  const int taken = std::max(0, std::min(amount, defenderHas.get()));
  defenderHas -= taken;
  looted += taken;
}

/// Takes a share of a building's loot and returns the whole units that have come loose; the rest waits for the next
/// hit.
int shakeLoose(int lootable, float share, float& exactLeft, int& wholeLeft) {
  // With 10 to loot and a share of 0.25, the first hit leaves exactly 7.5, releases 2 and keeps 8
  // whole units. The second leaves exactly 5, so 3 come loose and 5 remain: the half unit held
  // back earlier is paid out then.
  constexpr float kIntRange = 2147483648.0f;
  exactLeft -= static_cast<float>(lootable) * share;
  const float loose = static_cast<float>(wholeLeft) - exactLeft;
  // Converting a float outside the range of int is undefined, so such a value, or a NaN, releases
  // nothing.
  const int whole = std::abs(loose) < kIntRange ? static_cast<int>(loose) : 0;
  wholeLeft = static_cast<int>(int64_t{wholeLeft} - whole);
  return whole;
}

}  // namespace

void LogicInfo::refurbishFightSoldierInfo() {
  usedFightSoldiers.clear();
  fightSoldiers.clear();
  deadDefenceSoldiers.clear();
  fightSoldierTotal = 0;
  forEachHousedTroop(myTroophousings, [this](int soldierId, int count) {
    addFightSoldierInfo(soldierId, count);
    addSaturating(fightSoldierTotal, count);
  });
  fightSoldiers.sort();

  // A wounded hero is listed beside an army, so that it can be healed in the battle, but is not counted as ready.
  const HeroMgr& hero = *HeroMgr::getSingleton();
  // With no troops in the camps a wounded hero is left out altogether, while a fit one is offered
  // alone and brings the total to 1.
  if (fightSoldierTotal > 0 || hero.isFullHP()) addFightSoldierInfo(hero.myHero.heroid, 1);
  if (hero.isFullHP()) addSaturating(fightSoldierTotal, 1);
}

void LogicInfo::addFightSoldierInfo(int soldierId, int count) {
  if (canRecruitSoldier(soldierId, false)) addTroops(fightSoldiers, soldierId, count);
}

void LogicInfo::refurbishOtherFightSoldierInfo() {
  otherFightSoldiers.clear();
  forEachHousedTroop(otherTroophousings,
                     [this](int soldierId, int count) { addOtherFightSoldierInfo(soldierId, count); });
  otherFightSoldiers.sort();
}

void LogicInfo::addOtherFightSoldierInfo(int soldierId, int count) {
  if (canRecruitSoldier(soldierId, true)) addTroops(otherFightSoldiers, soldierId, count);
}

void LogicInfo::addUsedFightSoldier(int soldierId) { addTroops(usedFightSoldiers, soldierId, 1); }

void LogicInfo::setSoldier2Fight(int soldierId) {
  PlayerScene::getSingleton()->soldier2Fight = soldierId;
  PlayerScene::getSingleton()->clanSoldier2Fight = false;
}

// Leaves soldier2Fight as it was. Choosing an ordinary troop through setSoldier2Fight clears the
// flag again.
void LogicInfo::setClanSoldier2Fight() { PlayerScene::getSingleton()->clanSoldier2Fight = true; }

void LogicInfo::dropSoldier2Fight(int soldierId, int x, int y) {
  if (fightStopped) return;
  fightStarted = true;
  // A start time of zero marks a battle that has not begun. beginFight must come before the drop
  // is booked, since it clears the score, warParam and the count of clan troops used.
  if (fightStartTime == 0) beginFight();

  PlayerScene& scene = *PlayerScene::getSingleton();
  // Clan troops skip the booking in fightSoldiers. For the others the drop ends here when none of
  // the type is left.
  if (!scene.clanSoldier2Fight && !takeFightSoldier(soldierId)) return;
  if (isHero(soldierId)) HeroMgr::getSingleton()->heroDropped = true;
  onAddCtrl_DropSoldier(soldierId, x, y);
  if (const Person* unit = scene.dropPerson2Attack(soldierId, x, y)) logTargetOf(*unit);
  onNotify(NOTIFY_DROP_SOLDIER);
}

// Moves one troop from the ready list to the used one and keeps the camps and the total in step.
// An entry that reaches zero stays in the list, which is why the search also asks for a count
// above zero.
bool LogicInfo::takeFightSoldier(int soldierId) {
  const auto entry = std::ranges::find_if(
      fightSoldiers, [&](const FightSoldierInfo& troops) { return troops.soldierId == soldierId && troops.nums > 0; });
  if (entry == fightSoldiers.end()) return false;
  entry->nums -= 1;
  delSoldierFromTroophousing(soldierId);
  addUsedFightSoldier(soldierId);
  --fightSoldierTotal;
  return true;
}

void LogicInfo::beginFight() {
  RandMgr::getSingleton()->initRandWar();
  fightStars = 0;
  halfStarGiven = false;
  clanSoldierUsed = 0;
  fightStopped = false;
  fightStartTime = getCurTime();
  PlayerScene::getSingleton()->restartBattleClock();
  fightScore = {};
  warParam = {};
  HeroMgr::getSingleton()->onBeginAttack();
  // Counted before anything falls, because this is the divisor of the destruction rate for the
  // whole battle.
  fightScore.buildingNums = PlayerScene::getSingleton()->countBuildingNums();
  fightScore.attacker = fighterOf(myInfo);
  fightScore.defender = fighterOf(otherInfo);
  logDefendingBase();
}

void LogicInfo::onDestroyBuilding(Building& building) {
  // A hero's cast may still land once the battle is over: the building falls, but it counts no more than a hit does.
  if (fightStopped) return;
  onAddCtrl_DestroyBuidling(building.battleIndex);
  if (const UserBuildingInfo* record = building.record) {
    // Pays the part that onDropOutRes has not released yet: if hits shook 2 and then 3 loose from
    // a store of 10, the fall brings the last 5.
    takeLoot(record->lootGoldNums, otherInfo.gold, fightScore.gold);
    takeLoot(record->lootOilNums, otherInfo.oil, fightScore.oil);
  }
  if (building.info.BuildingType == BUILDINGTYPE_WALL) {
    ++warParam.wall;
  } else if (isNeedDestroyBuidling(building.buildingId)) {
    scoreDestruction(building.buildingId);
  }
  onNotify(NOTIFY_FIGHT_INFO);
  SoundMgr::getSingleton()->playEffect("building_destroy.mp3");
}

// In a base of 20 counted buildings the tenth brings the rate to 0.5 and earns a star, and the
// twentieth sets the stars to three. The town hall earns its own star whenever it falls.
void LogicInfo::scoreDestruction(int buildingId) {
  ++fightScore.destroyNums;
  if (fightScore.buildingNums > 0) {
    fightScore.destroyRate = static_cast<float>(fightScore.destroyNums) / static_cast<float>(fightScore.buildingNums);
  }

  if (isTownHall(buildingId)) {
    ++warParam.townhall;
    ++fightStars;
    onNotify(NOTIFY_ADD_STAR);
  } else if (isBuilderHut(buildingId)) {
    ++warParam.worker;
  } else if (kindOf(buildingId) == BUILDING_MORTAR) {
    ++warParam.mortar;
  }

  if (fightScore.destroyRate >= 1.0f) {
    // Set rather than added, because the half-way star may have been skipped: in a base of one
    // building the rate jumps from 0 straight to 1.
    fightStars = kAllStars;
  } else if (fightScore.destroyRate >= kHalfDestroyed && !halfStarGiven) {
    ++fightStars;
    halfStarGiven = true;
  }
}

void LogicInfo::onDropOutRes(Building& building, float fraction) {
  if (fightStopped) return;
  UserBuildingInfo* store = building.record;
  // storeGold is not lowered by a hit, so the fraction is measured against the full store and not
  // against what is left of it.
  if (store && store->storeGold > 0) {
    takeLoot(shakeLoose(store->storeGold, fraction, store->lootGold, store->lootGoldNums), otherInfo.gold,
             fightScore.gold);
    PlayerScene::getSingleton()->shootGold(building, 1);
    SoundMgr::getSingleton()->playEffect("att_gold.mp3");
  }
  if (store && store->storeOil > 0) {
    takeLoot(shakeLoose(store->storeOil, fraction, store->lootOil, store->lootOilNums), otherInfo.oil, fightScore.oil);
    PlayerScene::getSingleton()->shootOil(building, 1);
    SoundMgr::getSingleton()->playEffect("att_oil.mp3");
  }
  onNotify(NOTIFY_FIGHT_INFO);
}

void LogicInfo::deadDefenceSoldier(int soldierId) {
  // A cast that lands after the end kills no troop of the defender's: the battle's record shows it alive.
  if (fightStopped) return;
  // One entry stands for one death, so two fallen troops of the same type appear twice in the list
  // that sendDefenceSoldier hands over.
  deadDefenceSoldiers.push_back(soldierId);
}

void LogicInfo::sendDefenceSoldier() {
  HttpClient::getSingleton()->sendDefenceSoldier(otherInfo.uid, deadDefenceSoldiers);
}

bool LogicInfo::isFinishAttack() const {
  const PlayerScene& scene = *PlayerScene::getSingleton();
  // A base with no buildings left to count ends the battle even if troops remain. Otherwise the
  // attacker must have run out in three places: the ready list, the field and the clan castle.
  if (scene.countBuildingNums() <= 0) return true;
  return fightSoldierTotal <= 0 && scene.countSoldierNums(kAttackers) <= 0 &&
         ClanMgr::getSingleton()->myCastleTroops.count == 0;
}

int LogicInfo::countWarCup(int stars) const {
  if (stars <= 0) return loseCup;
  if (stars == 1) return winCup1;
  return stars == 2 ? winCup2 : winCup3;
}

}  // namespace kesh
