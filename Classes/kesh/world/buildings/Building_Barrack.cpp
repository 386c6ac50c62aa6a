/*
 * Stands a barrack or laboratory on the map and, while its timer runs, shows an icon of the troop
 * being worked on. Each timer update asks soldierInWork for that troop and changes the icon only
 * when the answer differs from the one last shown.
 */
#include "kesh/world/buildings/Building_Barrack.h"

#include "helpers/TextHelpers.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {

Building_Barrack::Building_Barrack(PlayerScene& scene, const BuildingInfo& row)
    : LayeredBuilding(scene, row, BUILDINGTYPE_BARRACK) {}

void Building_Barrack::init(int id, int x, int y) {
  addShadowAndBody();
  Building::init(id, x, y);
}

int Building_Barrack::soldierInWork() const {
  if (!isComplete()) return kNoSoldier;
  if (isLaboratory(info.ID)) return LogicInfo::getSingleton()->getCurUpgradeSoldier();
  const BarrackInfo* queue = getBarrackInfo();
  return queue && !queue->soldiers.empty() ? queue->soldiers.front().soldierId : kNoSoldier;
}

void Building_Barrack::onUpdateTime() {
  if (timeLeft <= 0) {
    // Forgetting the troop lets the same one get its icon again when the next timer starts.
    shownSoldier_ = kNoSoldier;
    setIcon(nullptr);
  } else if (const int soldier = soldierInWork(); soldier > 0 && soldier != shownSoldier_) {
    shownSoldier_ = soldier;
    setIcon(formatString("player2_%d", kindOf(soldier)).c_str());
  }
  Building::onUpdateTime();
}

}  // namespace kesh
