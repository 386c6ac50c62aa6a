#pragma once

#include <array>
#include <string>

#include "kesh/data/Ids.h"

namespace kesh {

/// One level of one building kind: a row of "build.cfg".
struct BuildingInfo {
  static constexpr int kProducesNothing = -1;
  static constexpr int kDefenderPlaces = 3;

  int ID = 0;
  std::string Name;
  std::string ResName;
  int BuildingType = BUILDINGTYPE_NORMAL;
  int width = 0;  ///< Side of the footprint in logic cells: twice the table's "BuildingWidth".
  int heightOff = 0;

  int BuildTimeD = 0;
  int BuildTimeH = 0;
  int BuildTimeM = 0;
  MoneyType BuildResource = MONEY_GOLD;
  int BuildCost = 0;  ///< For an obstacle, the price of removing it.
  int TownHallLevel = 0;

  int MaxStoredGold = 0;                    ///< For a gold mine, what it holds until it is emptied.
  int MaxStoredElixir = 0;                  ///< Likewise for an elixir pump.
  int HousingSpace = 0;                     ///< Troop space of an army camp, queue space of a barracks.
  int ProducesResource = kProducesNothing;  ///< Or a `MoneyType`.
  int ResourcePerHour = 0;

  int Hitpoints = 0;
  int RegenTime = 0;
  int AttackRange = 0;
  int AttackSpeed = 0;
  int Damage = 0;
  int AirTargets = 0;
  int GroundTargets = 0;
  int MinAttackRange = 0;
  int UnitProduction = 0;
  int Exp = 0;  ///< Earned by completing this level.

  int soldierTower = 0;  ///< Troop id of a tower's defenders.
  int soldierNumsTower = 0;
  std::array<int, kDefenderPlaces> soldierX{};
  std::array<int, kDefenderPlaces> soldierY{};

  int frameNums = 0;
  bool aniLoop = false;
  int cannonframenums = 0;
  int cannonmainframe = 0;
  int attack_exp = 0;  ///< Earned by destroying it.

  /// How long building, upgrading to or removing this level takes.
  int buildSeconds() const;
};

}  // namespace kesh
