#pragma once

/// The id schemes of the game. An id is a kind followed by two digits of level: 20103 is a town hall of level 3.
namespace kesh {

inline constexpr int kIdsPerKind = 100;

constexpr int kindOf(int id) { return id / kIdsPerKind; }
constexpr int levelOf(int id) { return id % kIdsPerKind; }
constexpr int makeId(int kind, int level) { return kind * kIdsPerKind + level; }

enum MoneyType : int {
  MONEY_GEM = 0,
  MONEY_GOLD = 1,
  MONEY_OIL = 2,  ///< Elixir.
};

enum BuildingKind : int {
  BUILDING_CANNON = 101,
  BUILDING_ARCHERTOWER = 102,
  BUILDING_WALL = 103,
  BUILDING_MORTAR = 104,
  BUILDING_AIRDEFENSE = 106,
  BUILDING_WIZARDTOWER = 108,
  BUILDING_TOWNHALL = 201,
  BUILDING_WORKER = 202,  ///< The builder's hut.
  BUILDING_ELIXIRPUMP = 203,
  BUILDING_ELIXIRSTORAGE = 204,
  BUILDING_GOLDMINE = 205,
  BUILDING_GOLDSTORAGE = 206,
  BUILDING_TROOPHOUSING = 301,  ///< The army camp.
  BUILDING_BARRACK = 302,
  BUILDING_LABORATORY = 303,
  BUILDING_CLANCASTLE = 305,
  BUILDING_HEROALTAR = 306,
  BUILDING_BOMB = 501,
  BUILDING_SPRING = 502,
  BUILDING_FLYBOMB = 503,
  BUILDING_BIGBOMB = 504,
  BUILDING_FIRST_DECORATION = 601,
  BUILDING_LAST_DECORATION = 647,
};

inline constexpr int kFirstObstacleId = 90000;

constexpr bool isWall(int id) { return kindOf(id) == BUILDING_WALL; }
constexpr bool isTownHall(int id) { return kindOf(id) == BUILDING_TOWNHALL; }
constexpr bool isBuilderHut(int id) { return kindOf(id) == BUILDING_WORKER; }
constexpr bool isArmyCamp(int id) { return kindOf(id) == BUILDING_TROOPHOUSING; }
constexpr bool isBarrack(int id) { return kindOf(id) == BUILDING_BARRACK; }
constexpr bool isLaboratory(int id) { return kindOf(id) == BUILDING_LABORATORY; }
constexpr bool isClanCastle(int id) { return kindOf(id) == BUILDING_CLANCASTLE; }
constexpr bool isHeroAltar(int id) { return kindOf(id) == BUILDING_HEROALTAR; }
constexpr bool isCollector(int id) { return kindOf(id) == BUILDING_ELIXIRPUMP || kindOf(id) == BUILDING_GOLDMINE; }
constexpr bool isStorage(int id) { return kindOf(id) == BUILDING_ELIXIRSTORAGE || kindOf(id) == BUILDING_GOLDSTORAGE; }
constexpr bool isResourceBuilding(int id) { return isCollector(id) || isStorage(id); }
constexpr bool isTrap(int id) { return kindOf(id) >= BUILDING_BOMB && kindOf(id) <= BUILDING_BIGBOMB; }
constexpr bool isDecoration(int id) {
  return kindOf(id) >= BUILDING_FIRST_DECORATION && kindOf(id) <= BUILDING_LAST_DECORATION;
}
constexpr bool isObstacle(int id) { return id >= kFirstObstacleId; }

/// The values of the building table's "BuildingType", which picks the class of the building object.
enum BuildingTypeCode : int {
  BUILDINGTYPE_NORMAL = 0,
  BUILDINGTYPE_RESOURCE = 1,
  BUILDINGTYPE_BARRACK = 2,
  BUILDINGTYPE_CANNON = 3,
  BUILDINGTYPE_STORAGE = 4,
  BUILDINGTYPE_WALL = 5,
  BUILDINGTYPE_TOWER = 6,
  BUILDINGTYPE_ATTACK = 7,
  BUILDINGTYPE_RESOURCE2 = 8,
  BUILDINGTYPE_TRAP = 9,
  BUILDINGTYPE_NORMALEX = 10,
  BUILDINGTYPE_MORTAR = 11,
  BUILDINGTYPE_CLAN = 12,
  BUILDINGTYPE_HEROALTAR = 13,
};

/// Troop kinds, by the role that the rules give them.
enum TroopKind : int {
  TROOP_FIGHTER = 101,
  TROOP_ARCHER = 102,
  TROOP_LOOTER = 103,  ///< Hits collectors and storages harder.
  TROOP_GIANT = 104,
  TROOP_WALLBOMBER = 105,  ///< Blows itself up.
  TROOP_AIRBOMBER = 106,   ///< Attacks from straight above its target.
  TROOP_MAGE = 107,
  TROOP_HEALER = 108,
  TROOP_DRAGON = 109,
  TROOP_KNIGHT = 110,
  TROOP_VILLAGER = 202,
  TROOP_HERO = 301,
};

inline constexpr int kFirstTroopKind = TROOP_FIGHTER;
inline constexpr int kTroopKindCount = 10;
inline constexpr int kVillagerId = makeId(TROOP_VILLAGER, 1);
inline constexpr int kFirstHeroId = makeId(TROOP_HERO, 1);

/// Troop ids end below 30000. The battle and its result screen take the ids from 30000 to 39999 for heroes.
inline constexpr int kFirstHeroRangeId = 30000;
inline constexpr int kLastHeroRangeId = 39999;

/// Any id of a hero kind, from 30100 on: a hero as the game state reckons it, and as a unit looks and sounds.
constexpr bool isHeroId(int troopId) { return kindOf(troopId) >= TROOP_HERO; }
/// Below 30000, where lists of troops give an entry its count and its stars.
constexpr bool isTroopId(int troopId) { return troopId < kFirstHeroRangeId; }
/// From 30000 to 39999: a hero as the battle and its result screen reckon it.
constexpr bool isHeroRangeId(int troopId) { return troopId >= kFirstHeroRangeId && troopId <= kLastHeroRangeId; }

}  // namespace kesh
