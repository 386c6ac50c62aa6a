/*
 * Places archers on a tower and leaves the shooting to them. init asks the scene for them and
 * keeps their pointers, onProc hands them the tower's target, and setLogicPos moves them along
 * with the tower. They are killed through the scene when the tower falls or is released.
 */
#include "kesh/world/buildings/Building_Tower.h"

#include <algorithm>
#include <utility>

#include "kesh/battle/Person.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {

Building_Tower::Building_Tower(PlayerScene& scene, const BuildingInfo& row)
    : Building_Attack(scene, row, BUILDINGTYPE_TOWER) {}

void Building_Tower::init(int id, int x, int y) {
  // The row holds positions for no more than kDefenderPlaces archers.
  const int count = std::min(info.soldierNumsTower, BuildingInfo::kDefenderPlaces);
  for (int place = 0; place < count; ++place) {
    Person* archer = scene_.addTowerPerson(info.soldierTower, x, y);
    if (!archer) continue;
    // The tower's damage is split evenly over the places: 60 over 3 gives 20 for each archer.
    archer->towerDamage = info.Damage / count;
    archer->towerOffset = {info.soldierX[place], info.soldierY[place]};
    archers.push_back(archer);
  }
  Building_Attack::init(id, x, y);
}

void Building_Tower::releaseFromScene() {
  killArchers();
  Building_Attack::releaseFromScene();
}

void Building_Tower::killArchers() {
  // The list is emptied before the first kill, so a second call finds nobody.
  for (Person* archer : std::exchange(archers, {})) scene_.killPerson(archer);
}

void Building_Tower::setLogicPos(int x, int y) {
  Building_Attack::setLogicPos(x, y);
  if (isEmptyHP() && !isSiteShown()) killArchers();
  for (Person* archer : archers) archer->setLogicPos(x, y);
}

int Building_Tower::getBuildingWidth() const { return static_cast<int>(bodySprite->getTextureRect().size.width); }

int Building_Tower::getBuildingHeight() const {
  if (archers.empty() || !archers.front()->sprite) return Building_Attack::getBuildingHeight();
  return info.soldierY.front() + static_cast<int>(archers.front()->sprite->getTextureRect().size.height / 2);
}

void Building_Tower::onProc(int ms) {
  // The archers get the target as it stands after the base class's step, null included.
  Building_Attack::onProc(ms);
  if (!LogicInfo::getSingleton()->isAttackMode()) return;
  for (Person* archer : archers) archer->target = attackTarget;
}

void Building_Tower::onBuilding(bool fenced) {
  for (Person* archer : archers) archer->setVisible(!fenced);
}

}  // namespace kesh
