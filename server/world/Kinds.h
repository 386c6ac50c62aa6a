/*
 * Packs a kind and a level into one number and takes them apart again, and names the kinds and
 * time units that the world code counts in. The range checks work on such ids, not on bare kinds.
 * Everything is constexpr and holds no state.
 */
#pragma once

#include <cstdint>

namespace server {

/// Buildings, troops and skills share one id scheme: the kind times 100, plus the level.
constexpr int64_t kindOf(int64_t id) { return id / 100; }
constexpr int64_t levelOf(int64_t id) { return id % 100; }
// Kind 102 at level 3 gives 10203. The level must stay below 100, or it would carry into the next
// kind.
constexpr int64_t idOf(int64_t kind, int64_t level) { return kind * 100 + level; }

inline constexpr int kCannon = 101;
inline constexpr int kArcherTower = 102;
inline constexpr int kWall = 103;
inline constexpr int kMortar = 104;
inline constexpr int kAirDefence = 106;
inline constexpr int kWizardTower = 108;
inline constexpr int kTownHall = 201;
inline constexpr int kBuilderHut = 202;
inline constexpr int kElixirPump = 203;
inline constexpr int kElixirStorage = 204;
inline constexpr int kGoldMine = 205;
inline constexpr int kGoldStorage = 206;
inline constexpr int kArmyCamp = 301;
inline constexpr int kBarracks = 302;
inline constexpr int kLaboratory = 303;
inline constexpr int kClanCastle = 305;
inline constexpr int kHeroAltar = 306;
inline constexpr int kBomb = 501;
inline constexpr int kSpringTrap = 502;
inline constexpr int kAirBomb = 503;
inline constexpr int kBigBomb = 504;
inline constexpr int kFirstDecoration = 601;
inline constexpr int kLastDecoration = 647;
inline constexpr int kFirstObstacleId = 90001;

// These numbers overlap those of buildings, 101 being a cannon too and 301 an army camp, so an id
// has a meaning only together with its table.
inline constexpr int kFirstTroop = 101;
inline constexpr int kLastTroop = 110;
inline constexpr int kHero = 301;

inline constexpr int kFirstSkill = 10001;
inline constexpr int kSkillKinds = 12;
inline constexpr int kFirstGlyph = 20001;
inline constexpr int kGlyphKinds = 8;

// Compares the whole id, not its kind, and suits building ids only: skill 10001 at level 1 is
// 1000101 and would pass too.
constexpr bool isObstacle(int64_t id) { return id >= kFirstObstacleId; }
constexpr bool isTrap(int64_t id) { return kindOf(id) >= kBomb && kindOf(id) <= kBigBomb; }
constexpr bool isTroop(int64_t id) { return kindOf(id) >= kFirstTroop && kindOf(id) <= kLastTroop; }

/// In the order of the parameters "m0" to "m2".
enum Currency { kGems, kGold, kElixir };

using Seconds = int64_t;
inline constexpr Seconds kMinute = 60;
inline constexpr Seconds kHour = 60 * kMinute;
inline constexpr Seconds kDay = 24 * kHour;

}  // namespace server
