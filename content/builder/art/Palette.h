/*
 * Holds the colours and paints that the props and the landscape share, so that one change here
 * recolours them together. A Color is a bare tint for mixing and drawing, while a Paint joins a
 * tint with a surface finish for modelled shapes. Code that draws flat takes a paint's color
 * member, and code that needs another surface calls as() on a paint, which leaves the constant
 * itself unchanged.
 */
#pragma once

#include "builder/art/clay/Paint.h"

namespace content::art {

inline constexpr Color kInk = rgb(0x2e1d1c);
inline constexpr Color kShade = rgb(0x14301f);
inline constexpr Color kGrass = rgb(0x86b84a);
inline constexpr Color kEarth = rgb(0xc9a468);

// Paints that name no finish get the default one from Paint.
inline constexpr Paint kWood{rgb(0xb97c42)};
inline constexpr Paint kDarkWood{rgb(0x7a4a2b)};
inline constexpr Paint kPaleWood{rgb(0xe8c285)};
// Planks and boards have the same tint and differ in finish alone, so recolour them together.
inline constexpr Paint kPlanks{rgb(0xc48a4c), Finish::Planks};
inline constexpr Paint kBoards{rgb(0xc48a4c), Finish::Boards};
inline constexpr Paint kThatch{rgb(0xe6b853), Finish::Thatch};
inline constexpr Paint kPlaster{rgb(0xf7e6c2), Finish::Mottled};
inline constexpr Paint kCanvas{rgb(0xf3e3bd)};
inline constexpr Paint kSacking{rgb(0xd3b57c), Finish::Mottled};
inline constexpr Paint kLeather{rgb(0x8c5632)};
// The landscape also blends this tint into the furrows and borders of its farms.
inline constexpr Paint kSoil{rgb(0x7d5535), Finish::Mottled};

inline constexpr Paint kRock{rgb(0xa9a49b), Finish::Mottled};
inline constexpr Paint kStone{rgb(0xc0b6a4), Finish::Bricks};
inline constexpr Paint kSandstone{rgb(0xebcb92), Finish::Bricks};
inline constexpr Paint kSlate{rgb(0x857d8e), Finish::Bricks};
inline constexpr Paint kMarble{rgb(0xf6ecd6), Finish::Bricks};

inline constexpr Paint kIron{rgb(0x4f5563), Finish::Metal};
inline constexpr Paint kSteel{rgb(0xa9b8c8), Finish::Metal};
inline constexpr Paint kCopper{rgb(0xcf7a3e), Finish::Metal};
inline constexpr Paint kGold{rgb(0xf7b928), Finish::Metal};
inline constexpr Paint kCoins{rgb(0xffc928), Finish::Coins};

inline constexpr Paint kRed{rgb(0xd2402f)};
inline constexpr Paint kOrange{rgb(0xec7d2d)};
inline constexpr Paint kYellow{rgb(0xf8cb3c)};
inline constexpr Paint kGreen{rgb(0x3f9a4a)};
inline constexpr Paint kTeal{rgb(0x2aa39c)};
inline constexpr Paint kBlue{rgb(0x3c78cf)};
inline constexpr Paint kViolet{rgb(0x8453c4)};
inline constexpr Paint kRose{rgb(0xf290b4)};
inline constexpr Paint kSnow{rgb(0xf8f8f4)};
inline constexpr Paint kSoot{rgb(0x2d2630)};

inline constexpr Paint kLeaves{rgb(0x58a53a), Finish::Leaves};
inline constexpr Paint kNeedles{rgb(0x2f8551), Finish::Thatch};
inline constexpr Paint kAutumnLeaves{rgb(0xf0a132), Finish::Leaves};
inline constexpr Paint kWater{rgb(0x4fb8e6), Finish::Gloss};
inline constexpr Paint kElixir{rgb(0xb94fe8), Finish::Gloss};
inline constexpr Paint kFire{rgb(0xff8a1e), Finish::Glow};
// Props.cpp sets this inside kFire as the bright heart of a flame, so the two need to stay
// distinct.
inline constexpr Paint kLamplight{rgb(0xffd04a), Finish::Glow};
inline constexpr Paint kMagic{rgb(0x45dcf0), Finish::Glow};

}  // namespace content::art
