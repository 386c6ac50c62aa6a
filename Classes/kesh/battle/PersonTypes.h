#pragma once

#include <cstdint>

#include "kesh/world/Grid.h"

namespace kesh {

/// A unit's side is the number of the scene's side list that holds it.
inline constexpr int kAttackers = 0;
inline constexpr int kDefenders = 1;  ///< At home, the hero and the camped troops too.
inline constexpr int kVillagers = 2;

constexpr int opponentsOf(int side) { return side == kAttackers ? kDefenders : kAttackers; }

/// The ways that a unit can face, as they look on the screen.
enum Direction { kLeft, kUpLeft, kUp, kUpRight, kRight, kDownRight, kDown, kDownLeft, kDirectionCount };

constexpr bool looksLeft(int direction) { return direction < kUp || direction > kDown; }

enum class PersonState {
  None = -1,
  Normal,  ///< Standing.
  Walk,
  Attack,
  DropDown,  ///< Falling onto the field.
  Jump,      ///< Crossing a wall.
  Skill,
  Hidden,
  Flip,  ///< Thrown by a spring trap, and as good as dead.
};

enum class PersonStatus : uint32_t {
  Engaged = 1,  ///< A defender that has found its first attacker and now chases without limit.
  Leaving = 2,  ///< A donated troop on its way to the bottom corner, where it vanishes.
  Released = 0x40000000,
};

/// What a unit has put off until later.
enum class PersonFlag {
  None = 0,
  Retarget = 1,
  CampWalkDeferred = 2,
  Won = 4,
  WaitNextHit = 5,
};

enum class PersonPlace { Free, Tower, ArmyCamp };

/// Which buildings a unit goes for. The numbers are those of the troop table's "AttackTarget".
enum class TargetClass {
  AnyBuilding = 0,  ///< Walls excepted.
  Defence = 1,
  TargetWall = 2,  ///< A wall that is part of a real enclosure.
  Resource = 3,
  NearestBuilding = 4,  ///< As AnyBuilding, without preferring the unit's own walkable area.
  AnyWall = 5,
};

/// What a defence can aim at.
enum class AimFilter {
  Ground = 0,
  Air = 1,
  AirFirst = 2,  ///< Ground units too, when nothing flies within range.
};

/// One step of a unit's path.
using PathNode = Cell;

inline constexpr Cell kNoCell{-1, -1};

}  // namespace kesh
