#pragma once

#include "builder/core/Color.h"

namespace content::art {

enum class Finish {
  Matt,
  Bricks,
  Planks,
  Boards,
  Shingles,
  Thatch,
  Stripes,
  Mottled,
  Leaves,
  Coins,
  Gloss,
  Metal,
  Glow
};

/// What a solid is made of.
struct Paint {
  Color color;
  Finish finish = Finish::Matt;

  constexpr Paint as(Finish other) const { return {color, other}; }
  constexpr Paint lighter(float share) const { return {color.lighter(share), finish}; }
  constexpr Paint darker(float share) const { return {color.darker(share), finish}; }

  /// The colour with the finish's pattern, `u` cells along a surface and `v` cells up it.
  Color colorAt(double u, double v) const;
};

}  // namespace content::art
