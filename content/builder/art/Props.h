#pragma once

#include "builder/art/Palette.h"
#include "builder/art/clay/Model.h"

/// The small things that buildings, ornaments, figures and the landscape share.
namespace content::art {

/// Turned this far, a thing faces the viewer.
inline constexpr double kFacingViewer = 45;

void barrel(Spot ground, Paint staves = kPlanks);
void crate(Spot ground, double size = 0.8);
/// Lies along x, centred on the spot.
void timber(Spot centre, double radius, double length);
void woodpile(Spot ground);
void shotPile(Spot ground);
/// Stands upright, with its axle along y.
void wheel(Spot hub, double radius, Paint rim, Paint spokes);

void flame(Spot foot, double size);
void brazier(Spot ground, Paint metal);
void crystal(Spot foot, double height, Paint paint);
/// A pole with a pennant that streams to the right of the screen.
void flag(Spot foot, double height, Paint cloth);
/// Hangs down from the spot, on a wall that faces along x.
void banner(Spot top, double width, double length, Paint cloth);

/// Points up from its grip.
void sword(Spot grip, double length);
void hammer(Spot grip, double length, Paint head);
void arrow(Spot tail, double length, Paint feathers);
/// Faces along x.
void roundShield(Spot centre, double radius, Paint face, Paint rim);
void archeryTarget(Spot ground);
void strawMan(Spot ground, Paint shirt);

void bush(Spot ground, double radius, Paint leaves = kLeaves);
void leafyTree(Spot ground, int seed, Paint leaves, Paint bark = kDarkWood);
void pineTree(Spot ground, Paint needles = kNeedles);
void flower(Spot ground, Paint petals);
void boulders(Spot ground, int seed, Paint paint = kRock);

}  // namespace content::art
