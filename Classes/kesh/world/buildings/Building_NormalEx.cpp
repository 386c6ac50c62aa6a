#include "kesh/world/buildings/Building_NormalEx.h"

#include "kesh/data/BuildingInfo.h"

namespace kesh {

Building_NormalEx::Building_NormalEx(PlayerScene& scene, const BuildingInfo& row)
    : Building_Normal(scene, row, BUILDINGTYPE_NORMALEX) {}

void Building_NormalEx::init(int id, int x, int y) {
  addBody(info.ResName, {});
  Building::init(id, x, y);  // NOLINT(bugprone-parent-virtual-call): the parent would add a second body and a shadow.
}

}  // namespace kesh
