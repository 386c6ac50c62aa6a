#pragma once

#include "builder/art/units/Figures.h"

namespace content::art {

/// A kind of unit of the troop table.
struct Character {
  int kind;
  Figure figure;
  const char* sheet;  ///< Null for one that only appears in portraits.
  Color backdrop;     ///< Of its cards.
  Vec3 face;          ///< What a portrait looks at, and how many cells it takes in.
  double portraitSpan;
  double anchorHeight = 0;  ///< The game lifts a flyer itself, by the middle of its body.
};

inline constexpr int kHeroKind = 301, kHeroineKind = 302, kVillagerKind = 202;

inline constexpr Character kCast[] = {
    {101, squire, "person001", rgb(0xf2b544), {0, 0, 1.7}, 1.8},
    {102, ranger, "person002", rgb(0xd9d264), {0, 0, 1.7}, 1.8},
    {103, pickpaw, "person003", rgb(0x62c4b0), {0, 0, 1.45}, 1.7},
    {104, mossback, "person012", rgb(0xe59a5b), {0.6, 0, 2.3}, 2.7},
    {105, kegling, "person005", rgb(0x7fb6e8), {0, 0, 1.15}, 1.7},
    {106, skybarge, "person006", rgb(0xf5c9a0), {0, 0, 1.9}, 3.1, 1.4},
    {107, emberWitch, "person007", rgb(0xf7c95c), {0, 0, 1.85}, 2},
    {108, glowmoth, "person008", rgb(0x6e74cf), {0.3, 0, 1.8}, 2.2, 1.4},
    {109, sunhawk, "person009", rgb(0x58a8dc), {0.7, 0, 2}, 2.3, 1.4},
    {110, irontusk, "person010", rgb(0x9ac46a), {1, 0, 1.3}, 2.2},
    {kHeroKind, warden, "person011", rgb(0x5b8fe0), {0, 0, 1.8}, 2},
    {kHeroineKind, wardeness, nullptr, rgb(0xd978a4), {0, 0, 1.8}, 2},
    {kVillagerKind, villager, "person004", rgb(0x8fd0e8), {0, 0, 1.7}, 1.9},
};

}  // namespace content::art
