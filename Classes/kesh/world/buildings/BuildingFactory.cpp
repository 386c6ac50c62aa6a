/*
 * Turns a building id into an object of the right class. `newBuilding` looks up the id's row,
 * searches `kClasses` for the row's type and calls the maker found there. The object is only
 * constructed: the caller still has to bind its `record` and call `init`.
 */
#include <memory>

#include "kesh/data/BuildingMgr.h"
#include "kesh/world/buildings/Building_Barrack.h"
#include "kesh/world/buildings/Building_Cannon.h"
#include "kesh/world/buildings/Building_Clan.h"
#include "kesh/world/buildings/Building_HeroAltar.h"
#include "kesh/world/buildings/Building_Mortar.h"
#include "kesh/world/buildings/Building_NormalEx.h"
#include "kesh/world/buildings/Building_Resource2.h"
#include "kesh/world/buildings/Building_Storage.h"
#include "kesh/world/buildings/Building_Tower.h"
#include "kesh/world/buildings/Building_Trap.h"
#include "kesh/world/buildings/Building_Wall.h"

namespace kesh {
namespace {

// Gives each constructor the same signature, so that the makers fit into one table of function
// pointers.
template <class Kind>
std::unique_ptr<Building> make(PlayerScene& scene, const BuildingInfo& row) {
  return std::make_unique<Kind>(scene, row);
}

struct BuildingClass {
  int type;
  std::unique_ptr<Building> (*make)(PlayerScene&, const BuildingInfo&);
};

constexpr BuildingClass kClasses[] = {
    {BUILDINGTYPE_RESOURCE, make<Building_Resource>},   {BUILDINGTYPE_BARRACK, make<Building_Barrack>},
    {BUILDINGTYPE_CANNON, make<Building_Cannon>},       {BUILDINGTYPE_STORAGE, make<Building_Storage>},
    {BUILDINGTYPE_WALL, make<Building_Wall>},           {BUILDINGTYPE_TOWER, make<Building_Tower>},
    {BUILDINGTYPE_ATTACK, make<Building_Attack>},       {BUILDINGTYPE_RESOURCE2, make<Building_Resource2>},
    {BUILDINGTYPE_TRAP, make<Building_Trap>},           {BUILDINGTYPE_NORMALEX, make<Building_NormalEx>},
    {BUILDINGTYPE_MORTAR, make<Building_Mortar>},       {BUILDINGTYPE_CLAN, make<Building_Clan>},
    {BUILDINGTYPE_HEROALTAR, make<Building_HeroAltar>},
};

}  // namespace

// Null for an id without a row, so the caller has to check. A type that `kClasses` does not list
// is no error: it becomes a `Building_Normal`.
std::unique_ptr<Building> BuildingMgr::newBuilding(int id, PlayerScene& scene) {
  const BuildingInfo* row = getBuildingInfo(id);
  if (!row) return nullptr;
  if (row->BuildingType == BUILDINGTYPE_CLAN) clanCastleCreated = true;
  for (const BuildingClass& candidate : kClasses) {
    if (candidate.type == row->BuildingType) return candidate.make(scene, *row);
  }
  return make<Building_Normal>(scene, *row);
}

}  // namespace kesh
