#pragma once

#include <cstdint>
#include <vector>

#include "kesh/world/Grid.h"

namespace support {

/// A building of the default tables, at the corner of its footprint with the largest coordinates.
struct Site {
  int buildingId = 0;
  kesh::Cell cell;
};

struct DefendedBase {
  std::vector<Site> sites;
  int heroId = 0;  ///< Comes out if the base has an altar.
  int heroTalent = 0;
};

/// One thing that the attacking player does: a drop or, without a troop, a cast of the hero's.
struct Order {
  int frame = 0;
  int troopId = 0;
  kesh::Cell cell;
  int skillId = 0;
};

struct BattlePlan {
  DefendedBase base;
  std::vector<Order> orders;  ///< By frame.
};

/// The walls around a square, whose corners are odd cells.
std::vector<Site> wallRing(kesh::Cell first, kesh::Cell last);

/// A small battle: any base against any army. The same seed gives the same plan on every platform.
BattlePlan planSkirmish(uint32_t seed);

/// 100 buildings inside and around two rings of 200 walls in all, against that many troops and the hero.
BattlePlan planHeavyBattle(int troops, uint32_t seed = 1);

}  // namespace support
