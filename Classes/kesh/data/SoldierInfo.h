#pragma once

#include <array>
#include <string>

#include "kesh/data/Ids.h"

namespace kesh {

/// One level of one troop or hero kind: a row of "player.cfg".
struct SoldierInfo {
  static constexpr int kActionCount = 5;
  static constexpr int kSheetCount = 3;

  int ID = 0;
  std::string Name;
  std::string ResID;                           ///< The frames are "<ResID>_001" and onwards.
  std::array<int, kActionCount> frames{};      ///< "frames0" to "frames4": frames of each action, per direction.
  std::array<int, kActionCount> framesTime{};  ///< "frames0Time" to "frames4Time": milliseconds per frame.
  int dir = 0;                                 ///< The number of facing directions that are drawn.
  int shootTime = 0;                           ///< Milliseconds into an attack at which the hit lands.

  int HousingSpace = 0;
  int BarrackLevel = 0;
  int LaboratoryLevel = 0;
  int Speed = 0;  ///< A step takes 7200 / Speed milliseconds.
  int Hitpoints = 0;

  int TrainingTime = 0;  ///< Seconds.
  MoneyType TrainingResource = MONEY_GEM;
  int TrainingCost = 0;
  int UpgradeTimeH = 0;
  int UpgradeResource = 0;  ///< Unused: research is always paid in elixir.
  int UpgradeCost = 0;

  int AttackRange = 0;
  int AttackSpeed = 0;  ///< Milliseconds between attacks.
  int Damage = 0;       ///< Per second.
  int PreferedTargetDamageMod = 0;
  int DamageRadius = 0;
  int PreferedTargetBuilding = 0;
  int IsFlying = 0;
  int AirTargets = 0;
  int GroundTargets = 0;
  int AttackTarget = 0;  ///< The class of target that it looks for first.

  std::array<std::string, kSheetCount> res;  ///< "res001" to "res003": its sprite sheets; empty for none.

  int needexp = 0;       ///< Hero: experience needed for the next level.
  int needtownhall = 0;  ///< Hero: the town hall that unlocks this level.
  int baseexp = 0;       ///< Hero: base experience of a battle.
  int recoverhp = 0;     ///< Hero: hit points regained per minute.
};

}  // namespace kesh
