#pragma once

#include <cstdint>
#include <list>

#include "kesh/data/BuildingMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/state/Records.h"

// How the rules of the state look rows up, and what a building's record takes from its row.

namespace kesh {

inline const BuildingInfo* buildingRow(int buildingId) {
  return BuildingMgr::getSingleton()->getBuildingInfo(buildingId);
}

inline const SoldierInfo* soldierRow(int soldierId) { return PersonMgr::getSingleton()->getSoldierInfo(soldierId); }

/// The housing space of a camp's or a queue's troops by the current table, in which an unknown troop takes none.
template <typename Troops>
int64_t spaceByRows(const std::list<Troops>& soldiers) {
  int64_t space = 0;
  for (const Troops& troops : soldiers) {
    if (const SoldierInfo* row = soldierRow(troops.soldierId)) space += int64_t{troops.nums} * row->HousingSpace;
  }
  return space;
}

/// The town hall and the storages hold the player's gold and elixir.
constexpr bool holdsReserves(int buildingId) { return isTownHall(buildingId) || isStorage(buildingId); }

/// What a collector holds until it is emptied; 0 for any other building.
inline int collectorCapacity(const BuildingInfo& row) {
  if (row.ProducesResource == MONEY_GOLD) return row.MaxStoredGold;
  return row.ProducesResource == MONEY_OIL ? row.MaxStoredElixir : 0;
}

inline void takeProduction(UserBuildingInfo& record, const BuildingInfo& row) {
  record.maxRes = collectorCapacity(row);
  record.timeRes = row.ResourcePerHour;
}

inline void takeCapacities(UserBuildingInfo& record, const BuildingInfo& row) {
  // A collector's row has its own capacity in these columns, which is no room for the player's reserves.
  if (isCollector(row.ID)) return;
  record.maxStoreGold = row.MaxStoredGold;
  record.maxStoreOil = row.MaxStoredElixir;
}

}  // namespace kesh
