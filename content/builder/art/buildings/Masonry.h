#pragma once

#include "builder/art/Props.h"

/// The parts that buildings are put together from.
namespace content::art {

/// The materials of one level: from planks and thatch at 1 to marble and gold at 6.
struct Style {
  static const Style& of(int level);

  /// The building's own colour in shingles, once it has outgrown thatch.
  Paint roof(Paint color) const { return level == 1 ? kThatch : color.as(Finish::Shingles); }

  int level;
  Paint wall, footing, trim, metal;
};

/// The middle of the two walls of a box that can be seen, facing outward.
std::array<Spot, 2> visibleWalls(Spot floor, double x, double y);

/// Walls with corner posts and a beam around the top.
Spot storey(Spot floor, double x, double y, double height, const Style& style);
/// Its ridge runs along x. Answers with the middle of the ridge.
Spot gableRoof(Spot eaves, double x, double y, double height, Paint roof, const Style& style);
/// A pointed roof with a flared rim and a knob.
Spot spire(Spot eaves, double radius, double height, Paint roof, const Style& style);
Spot turret(Spot ground, double radius, double height, Paint roof, const Style& style);
void roundBattlements(Spot floor, double radius, int count, Paint paint);
void squareBattlements(Spot floor, double side, int perSide, Paint paint);
void sandbags(Spot floor, double radius, int count);
void chimney(Spot foot, double height);

// These sit on a wall that faces along x.
void arch(Spot foot, double width, double height, double depth, Paint paint);
void door(Spot foot, double width, double height, const Style& style);
void window(Spot sill, const Style& style);
void steps(Spot foot, double width, double height, Paint paint);
void ladder(Spot foot, double height);

}  // namespace content::art
