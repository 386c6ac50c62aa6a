/*
 * Turns a seed into a battle: a defended base and a list of orders sorted by frame. One
 * SeededRandom runs through a whole plan, so adding or moving a single draw changes what follows
 * it for a given seed. Walls go in first, then the buildings that must fit around them, then the
 * hero and the attack. The result holds only numbers and cells, which BattleRig later plays frame
 * by frame.
 */
#include "support/BattlePlan.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "kesh/battle/SkillInfo.h"
#include "kesh/data/BuildingMgr.h"
#include "support/SeededRandom.h"

namespace support {
namespace {

using kesh::Cell;

constexpr int kWall = 10301;
constexpr int kTownHall = 20103;
constexpr int kAltar = 30601;
constexpr int kHero = 30101;
constexpr int kLast = kesh::LOGIC_MAP_SIZE - 1;
constexpr Cell kMiddle{41, 41};

// An id stands here as often as it is to be drawn.
constexpr int kBuildings[] = {10101, 10102, 10201, 10201, 10401, 10601, 10801, 20201, 20201, 20301, 20301,
                              20401, 20501, 20501, 20601, 30201, 30301, 50101, 50201, 50301, 60801, 90007};
constexpr int kTroops[] = {10101, 10101, 10102, 10103, 10103, 10201, 10201, 10201, 10202, 10202, 10301,
                           10301, 10401, 10401, 10401, 10501, 10501, 10601, 10701, 10801, 10901, 11001};
constexpr int kTalents[] = {0, 2000101, 2000201, 2000301};

int widthOf(int buildingId) { return kesh::BuildingMgr::getSingleton()->getBuildingInfo(buildingId)->width; }

// A footprint runs from its cell towards smaller coordinates. With widths 4 and 2 at x 45 and 41,
// apart.x is 4, which is not less than 4, so the two touch without overlapping.
bool overlap(const Site& one, const Site& other) {
  const Cell apart = one.cell - other.cell;
  const int oneWidth = widthOf(one.buildingId);
  const int otherWidth = widthOf(other.buildingId);
  return apart.x < oneWidth && -apart.x < otherWidth && apart.y < oneWidth && -apart.y < otherWidth;
}

/// Fills the base from the middle outward. `looseness` is the percentage of free spots that are passed over.
void addBuildings(DefendedBase& base, std::span<const int> ids, int looseness, SeededRandom& random) {
  constexpr int kFirst = 7;
  constexpr int kLastSpot = 79;
  std::vector<Cell> spots;
  for (int x = kFirst; x <= kLastSpot; x += 2) {
    for (int y = kFirst; y <= kLastSpot; y += 2) spots.push_back({x, y});
  }
  // Stable, because many spots share a distance and their order must not depend on the library's
  // sort.
  std::ranges::stable_sort(
      spots, {}, [](Cell spot) { return std::max(std::abs(spot.x - kMiddle.x), std::abs(spot.y - kMiddle.y)); });

  for (const int id : ids) {
    const auto spot = std::ranges::find_if(spots, [&](Cell cell) {
      // The chance is drawn before the collision test, for free and taken spots alike; swapping
      // the two would change a seed's plan.
      const auto collides = [&](const Site& other) { return overlap({id, cell}, other); };
      return !random.chance(looseness) && std::ranges::none_of(base.sites, collides);
    });
    // A building that finds no spot is left out, so a base can hold fewer than asked for.
    if (spot == spots.end()) continue;
    base.sites.push_back({id, *spot});
    // Where even a wall would hit the new building, nothing at least as wide can stand, since
    // footprints share that corner.
    std::erase_if(spots, [&](Cell cell) { return overlap({kWall, cell}, base.sites.back()); });
  }
}

// An even reach keeps the corners on odd cells. Reach 6 spans 35 to 47, which is seven walls a
// side and 24 in all.
void addRing(DefendedBase& base, int reach) {
  for (const Site& wall : wallRing(kMiddle - Cell{reach, reach}, kMiddle + Cell{reach, reach})) {
    base.sites.push_back(wall);
  }
}

void populate(DefendedBase& base, size_t count, int looseness, SeededRandom& random) {
  std::vector<int> ids{kTownHall, kAltar};
  while (ids.size() < count) ids.push_back(random.oneOf(kBuildings));
  addBuildings(base, ids, looseness, random);
  base.heroId = kHero;
  base.heroTalent = random.oneOf(kTalents);
}

/// Anywhere along one of the four edges, and now and then off the grid, as a real drop may be.
Cell borderCell(SeededRandom& random) {
  const int along = random.between(-1, kLast + 1);
  const int across = random.chance(50) ? 0 : kLast - 1;
  return random.chance(50) ? Cell{along, across} : Cell{across, along};
}

/// The troops come in squads, the hero with the first. It then casts a skill every few seconds.
std::vector<Order> planAttack(int troops, SeededRandom& random) {
  constexpr int kCasts = 12;
  std::vector<Order> orders;
  Cell beachhead = borderCell(random);
  orders.push_back({.frame = 0, .troopId = kHero, .cell = beachhead});
  for (int dropped = 0, frame = 0; dropped < troops; ++dropped) {
    if (random.chance(12)) beachhead = borderCell(random);
    frame += random.between(1, 5);
    orders.push_back({.frame = frame, .troopId = random.oneOf(kTroops), .cell = beachhead});
  }
  for (int cast = 0, frame = 0; cast < kCasts; ++cast) {
    // Twelve gaps of at most 300 frames put the last cast at frame 3600 or earlier, well within a
    // battle's 10800.
    frame += random.between(60, 300);
    const int kind = random.between(kesh::SKILL_REGENERATE, kesh::SKILL_STEALTH);
    orders.push_back({.frame = frame, .cell = {}, .skillId = kesh::makeId(kind, 1)});
  }
  // Stable, so that orders of the same frame keep their sequence, drops before casts.
  std::ranges::stable_sort(orders, {}, &Order::frame);
  return orders;
}

}  // namespace

std::vector<Site> wallRing(Cell first, Cell last) {
  std::vector<Site> walls;
  for (int x = first.x; x <= last.x; x += 2) {
    for (int y = first.y; y <= last.y; y += 2) {
      // Both loops step by 2, so last must lie an even distance from first, or the far sides would
      // never match.
      if (x == first.x || x == last.x || y == first.y || y == last.y) walls.push_back({kWall, {x, y}});
    }
  }
  return walls;
}

BattlePlan planSkirmish(uint32_t seed) {
  SeededRandom random(seed);
  BattlePlan plan;
  if (random.chance(80)) addRing(plan.base, 2 * random.between(3, 7));
  if (random.chance(25)) addRing(plan.base, 2 * random.between(11, 13));
  // Drawn in statements of their own, because C++ leaves the evaluation order of a call's
  // arguments open.
  const int buildings = random.between(5, 30);
  const int looseness = random.between(0, 98);
  populate(plan.base, buildings, looseness, random);
  if (random.chance(30)) plan.base.heroId = 0;
  plan.orders = planAttack(random.between(2, 20), random);
  return plan;
}

BattlePlan planHeavyBattle(int troops, uint32_t seed) {
  SeededRandom random(seed);
  BattlePlan plan;
  addRing(plan.base, 18);
  addRing(plan.base, 32);
  populate(plan.base, 100, 0, random);
  plan.orders = planAttack(troops, random);
  return plan;
}

}  // namespace support
