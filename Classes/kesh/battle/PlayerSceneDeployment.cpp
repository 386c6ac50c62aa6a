/*
 * Brings units onto the field. A touch is turned into a drop cell and passed to LogicInfo, while
 * other methods create attackers, tower units, defenders that come out of a building and the
 * defending hero. These get a unit from PersonMgr, initialise it and give it to enlist, which
 * numbers it and moves it into its side's list. From then on the list owns the unit, and callers
 * hold a plain pointer.
 */
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "kesh/battle/Person.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/effects/Chance.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

/// How many cells from the touch a troop may land.
constexpr int kDropSpread = 2;
/// The tutorial's step in which raiders run into the player's first cannon.
constexpr int kGuideRaidStep = 2;

int ownTalentFor(int typeId) { return isHeroRangeId(typeId) ? HeroMgr::getSingleton()->myHero.skill3 : 0; }

/// Where a figure stands off the middle of its cell, which moves the start of its shots and so the frame in which they
/// land. It follows from the unit's battle index, so that a replay places the figure where the battle did.
engine::Point figureOffsetOf(int battleIndex) {
  constexpr int kMost = 10;
  constexpr uint32_t kMixer = 2654435761u;
  // The unsigned product wraps, which is well defined, so the same index gives the same offset
  // everywhere. The remainder is 0 to 19, hence offsets from 10 down to -9. Index 1 gives
  // remainders 9 and 11, and so the offset (1, -1).
  const uint32_t mixed = static_cast<uint32_t>(battleIndex) * kMixer;
  const auto along = [&](int shift) {
    return static_cast<float>(kMost - static_cast<int>((mixed >> shift) % (2 * kMost)));
  };
  return {along(8), along(20)};
}

/// A battle drops at most a spread off the grid; a downloaded log may name any cell.
int keepNearGrid(int coordinate) { return std::clamp(coordinate, -kDropSpread, LOGIC_MAP_SIZE - 1 + kDropSpread); }

}  // namespace

void PlayerScene::onDropSoldier2Attack(int touchX, int touchY) {
  Cell cell;
  if (!screenToCell(cell, {touchX, touchY}) || (soldier2Fight <= 0 && !clanSoldier2Fight)) return;
  // The map is read one cell further on both axes. A touch in row or column 0 is accepted whatever
  // the map holds.
  if (noDropMap.get(cell.x + 1, cell.y + 1) != 0 && cell.x != 0 && cell.y != 0) return;

  LogicInfo* logic = LogicInfo::getSingleton();
  if (!clanSoldier2Fight) {
    fixDropPosition(cell.x, cell.y);
    logic->dropSoldier2Fight(soldier2Fight, cell.x, cell.y);
    return;
  }
  ClanTroopsData& castle = ClanMgr::getSingleton()->myCastleTroops;
  if (castle.count <= 0 || castle.soldiers.empty()) return;
  // LogicInfo gets the touched cell here, before fixDropPosition scatters it; the drop below uses
  // the scattered one.
  logic->onAddCtrl_UseClanSoldier(cell.x, cell.y);
  fixDropPosition(cell.x, cell.y);
  logic->dropSoldier2Fight(castle.soldiers.front().soldierId, cell.x, cell.y);
  castle.soldiers.pop_front();
  --castle.count;
}

// Picks at random from the 5 by 5 cells around the touch, and leaves the position alone if none is
// allowed. A cell with a coordinate of 0 needs no look at the map, even if the other coordinate is
// off the grid: a touch at (0, 0) can give (0, -2). keepNearGrid leaves a margin for such cells.
void PlayerScene::fixDropPosition(int& x, int& y) const {
  std::vector<Cell> allowed;
  for (int i = x - kDropSpread; i <= x + kDropSpread; ++i) {
    for (int j = y - kDropSpread; j <= y + kDropSpread; ++j) {
      if (i == 0 || j == 0 || (isOnGrid(i + 1, j + 1) && noDropMap.get(i + 1, j + 1) == 0)) allowed.push_back({i, j});
    }
  }
  if (allowed.empty()) return;
  const Cell chosen = allowed[randomBelow(static_cast<int>(allowed.size()))];
  x = chosen.x;
  y = chosen.y;
}

Person* PlayerScene::dropPerson2Attack(int typeId, int x, int y) {
  std::unique_ptr<Person> unit = PersonMgr::getSingleton()->newPerson(typeId, *this, kAttackers);
  if (!unit) return nullptr;
  // The unit has no index yet, so the one that enlist will give it is worked out ahead. No other
  // attacker may be enlisted in between, or offset and index would no longer match.
  unit->pixelOffset = figureOffsetOf(LogicInfo::getSingleton()->attackerIndexCounter + 1);
  unit->init(typeId, keepNearGrid(x), keepNearGrid(y), PersonState::DropDown, ownTalentFor(typeId));
  // Has to come before the routing below, which reads targetClass to choose the first building.
  if (GuideMgr::getSingleton()->isEquVal(kGuideRaidStep)) unit->targetClass = TargetClass::Defence;

  if (unit->isHealer()) {
    unit->nextAttack();
  } else {
    routeToBuilding(*unit);
  }
  // Moving the unique_ptr into the list leaves the unit at the same address, so this pointer stays
  // good afterwards.
  if (unit->isHero()) hero = unit.get();
  return enlist(std::move(unit));
}

Person* PlayerScene::addTowerPerson(int typeId, int x, int y) {
  std::unique_ptr<Person> unit = PersonMgr::getSingleton()->newPerson(typeId, *this, kDefenders);
  if (!unit) return nullptr;
  unit->place = PersonPlace::Tower;
  unit->init(typeId, x, y, PersonState::Normal, ownTalentFor(typeId));
  return enlist(std::move(unit));
}

Person* PlayerScene::AddDefenceSoldier(Building* building, int typeId, int talent) {
  LogicInfo::getSingleton()->onAddCtrl_SoldierOutBuilding(building->battleIndex, typeId, talent);
  std::unique_ptr<Person> unit = PersonMgr::getSingleton()->newPerson(typeId, *this, kDefenders);
  if (!unit) return nullptr;
  unit->init(typeId, building->getLogicX(), building->getLogicY(), PersonState::Normal, talent);
  return enlist(std::move(unit));
}

void PlayerScene::addDefenceHero() {
  const HeroInfo& defender = HeroMgr::getSingleton()->otherHero;
  if (!LogicInfo::getSingleton()->isAttackMode() || !heroAltar) return;
  // An id of 0 means that there is no hero, and one below full health does not come out.
  if (defender.heroid == 0 || defender.hp < defender.maxhp) return;
  defenceHeroOut = true;
  if (Person* unit = AddDefenceSoldier(heroAltar, defender.heroid, defender.skill3)) {
    // Until the hero has found its first attacker, nextAttackPerson searches no further than this
    // range.
    unit->guardRange = heroAltar->info.AttackRange;
  }
}

Person* PlayerScene::enlist(std::unique_ptr<Person> unit) {
  LogicInfo* logic = LogicInfo::getSingleton();
  // The two sides are counted separately, so an index identifies a unit only together with its
  // side.
  unit->battleIndex = ++(unit->side == kAttackers ? logic->attackerIndexCounter : logic->defenderIndexCounter);
  const int side = unit->side;
  return sideLists[side].emplace_back(std::move(unit)).get();
}

}  // namespace kesh
