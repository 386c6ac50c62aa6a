/*
 * Models small props by adding simple solids at a Spot, a position that also carries direction and
 * scale. Shapes hand back a spot to build on, so chained calls stack upwards, and a lathe
 * continues from the last point of its profile. Many props scale their spot first and then measure
 * in fractions of their size. The functions keep no state between calls; variation comes from the
 * seed passed in, so equal arguments build equal props.
 */
#include "builder/art/Props.h"

#include "builder/art/Noise.h"

namespace content::art {

void barrel(Spot ground, Paint staves) {
  // The profile turns inwards at the top and ends at 0.85, so the lid sits a little below the rim
  // at 0.9.
  ground.lathe({{0.34, 0}, {0.43, 0.3}, {0.43, 0.6}, {0.34, 0.9}, {0.29, 0.9}, {0.29, 0.85}}, staves)
      .cylinder(0.3, 0.02, kPaleWood);
  for (const double z : {0.2, 0.7}) ground.up(z).ring(0.39, 0.045, kIron);
}

void crate(Spot ground, double size) {
  const Spot unit = ground.scaled(size);
  unit.box(0.9, 0.9, 0.95, kPaleWood.as(Finish::Planks));
  // Posts and slats both reach 0.5 from the middle (0.42 + 0.08 and 0.43 + 0.07), so they lie
  // flush and stand 0.05 proud of the box.
  for (const Spot& corner : unit.corners(0.42, 0.42)) corner.box(0.16, 0.16, 1, kWood);
  for (const Spot& side : unit.around(4, 0.43)) {
    for (const double z : {0.0, 0.85}) side.up(z).box(0.14, 0.8, 0.15, kWood);
  }
}

void timber(Spot centre, double radius, double length) {
  const Spot end = centre.pitched(90).up(-length / 2);
  end.cylinder(radius, length, kDarkWood.lighter(0.08).as(Finish::Planks));
  // The pale core is thinner but sticks out 0.02 at both ends, where it shows as cut wood.
  end.up(-0.02).cylinder(radius * 0.8, length + 0.04, kPaleWood);
}

void woodpile(Spot ground) {
  for (int row = 0; row < 3; ++row) {
    // Each row has one log fewer and shifts by half a log, into the gaps below: y is -0.42, 0 and
    // 0.42, then -0.21 and 0.21, then 0. Rows rise by 0.36, less than the 0.42 thickness, so the
    // logs nestle.
    for (int i = 0; i < 3 - row; ++i) timber(ground.at(0, (i - 1 + row / 2.0) * 0.42, 0.21 + row * 0.36), 0.21, 1.2);
  }
}

void shotPile(Spot ground) {
  for (const Spot& place : ground.up(0.22).around(3, 0.27)) place.ball(0.24, kIron);
  ground.up(0.58).ball(0.24, kIron);
}

void wheel(Spot hub, double radius, Paint rim, Paint spokes) {
  const Spot flat = hub.rolled(90);
  flat.ring(radius * 0.9, radius * 0.14, rim);
  flat.ball(radius * 0.22, rim);
  for (const Spot& spoke : flat.around(6, 0)) spoke.rod({}, {radius * 0.9, 0, 0}, radius * 0.09, spokes);
}

void flame(Spot foot, double size) {
  const std::vector<Point> tongue = {{0, 0}, {0.26, 0.1}, {0.34, 0.3}, {0.27, 0.55}, {0.1, 0.82}, {0, 1.1}};
  foot.scaled(size).lathe(tongue, kFire);
  // Moved towards the viewer, the inner tongue breaks through the front of the outer one. Centred,
  // its radius of about 0.21 would vanish inside the outer 0.34.
  foot.scaled(size).at(0.14, 0.14, 0.12).scaled(0.62).lathe(tongue, kLamplight);
}

void brazier(Spot ground, Paint metal) {
  flame(ground.lathe({{0.25, 0}, {0.09, 0.15}, {0.09, 0.5}, {0.36, 0.75}, {0.3, 0.78}, {0, 0.7}}, metal), 0.7);
}

void crystal(Spot foot, double height, Paint paint) {
  foot.scaled(height).lathe({{0.1, 0}, {0.2, 0.68}, {0, 1}}, paint, 6);
}

void flag(Spot foot, double height, Paint cloth) {
  foot.cylinder(0.06, height, kDarkWood).ball(0.12, kGold);
  Spot hem = foot.up(height - 0.5).turned(kFacingViewer);
  // Each piece ends 0.11 narrower on both sides, which is the height at which the next begins:
  // 0.36, 0.25, 0.14, 0.03. The turns add up, so the cloth swings 22 degrees to either side of
  // facing the viewer, and steps of 0.39 let the 0.4 wide pieces overlap.
  double half = 0.36;
  for (const double flutter : {22, -44, 44}) {
    hem = hem.turned(flutter);
    hem.plate({{0, -half}, {0.4, 0.11 - half}, {0.4, half - 0.11}, {0, half}}, 0.04, cloth);
    hem = hem.at(0, 0.39);
    half -= 0.11;
  }
}

void banner(Spot top, double width, double length, Paint cloth) {
  const double half = width / 2;
  // The sides end half a width above the tip: 1 wide and 2 long, they stop at -1.5 and the point
  // is at -2. The length must exceed half the width.
  top.at(0.06, 0).plate({{-half, 0}, {-half, half - length}, {0, -length}, {half, half - length}, {half, 0}}, 0.06,
                        cloth);
  top.at(0.1, 0, -length * 0.45)
      .plate({{-half / 2, 0}, {0, -half * 0.8}, {half / 2, 0}, {0, half * 0.8}}, 0.04, kYellow);
  top.rod({0.08, -half - 0.1, 0}, {0.08, half + 0.1, 0}, 0.06, kGold);
}

void sword(Spot grip, double length) {
  const Spot unit = grip.scaled(length);
  unit.up(-0.14).ball(0.055, kGold);
  unit.up(-0.14).cylinder(0.04, 0.26, kLeather);
  unit.up(0.11)
      .box(0.36, 0.1, 0.07, kGold)
      .scaled(1, 0.45, 1)
      .lathe({{0.1, 0}, {0.12, 0.64}, {0, 0.85}}, kSteel.lighter(0.4), 4);
}

void hammer(Spot grip, double length, Paint head) {
  const Spot top = grip.scaled(length).up(-0.2).cylinder(0.045, 0.9, kDarkWood);
  top.box(0.52, 0.27, 0.27, head);
  // The band is 0.04 larger than the head and starts 0.02 lower, so it shows evenly all round.
  top.up(-0.02).box(0.14, 0.31, 0.31, kGold);
}

void arrow(Spot tail, double length, Paint feathers) {
  const Spot unit = tail.scaled(length);
  unit.cylinder(0.028, 0.8, kPaleWood).cone(0.085, 0.22, kSteel, 4);
  for (const double angle : {0, 90}) {
    unit.turned(angle).plate({{-0.09, 0}, {0.09, 0}, {0.08, 0.14}, {0, 0.24}, {-0.08, 0.14}}, 0.015, feathers);
  }
}

void roundShield(Spot centre, double radius, Paint face, Paint rim) {
  // Pitching turns up into x, so the shield can be built lying flat, with its front face starting
  // at the given centre.
  const Spot flat = centre.pitched(90).scaled(radius);
  flat.up(-0.1).cylinder(1, 0.1, kDarkWood).dome(1, 0.22, face).ball(0.24, rim);
  flat.ring(0.96, 0.12, rim);
}

void archeryTarget(Spot ground) {
  for (const Spot& leg : ground.around(3, 0, 60)) leg.rod({0.5, 0, 0}, {0, 0, 1.3}, 0.06, kDarkWood);
  const Spot face = ground.at(0.2, 0, 0.9).pitched(68);
  // Each smaller disc lies on top of the last; at the same depth their faces would coincide.
  face.cylinder(0.62, 0.14, kThatch).cylinder(0.5, 0.02, kRed).cylinder(0.35, 0.02, kSnow).cylinder(0.17, 0.02, kRed);
}

void strawMan(Spot ground, Paint shirt) {
  const Spot neck = ground.cylinder(0.07, 0.6, kDarkWood).taper(0.34, 0.24, 0.75, shirt);
  neck.rod({0, -0.7, -0.2}, {0, 0.7, -0.2}, 0.11, shirt);
  for (const Spot& hand : neck.up(-0.2).pair(0.74)) hand.ball(0.14, kThatch);
  neck.up(0.24).ball(0.3, kSacking);
  neck.up(0.42).pitched(-15).cone(0.5, 0.4, kThatch);
}

void bush(Spot ground, double radius, Paint leaves) {
  const Spot unit = ground.scaled(radius);
  for (const Spot& clump : unit.up(0.35).around(5, 0.5, 20)) clump.ball(0.52, leaves.darker(0.08));
  unit.up(0.7).ball(0.62, leaves.lighter(0.06));
}

void leafyTree(Spot ground, int seed, Paint leaves, Paint bark) {
  Dice dice(seed);
  const Spot crown = ground.lathe({{0.6, 0}, {0.38, 0.3}, {0.28, 1}, {0.3, 2.2}}, bark).up(0.5);
  // The seed turns the rings of clumps as well as rolling their sizes, so neighbouring seeds
  // differ in outline too. The rolls are taken in sequence, and adding one changes all that come
  // after it.
  for (const Spot& bough : crown.around(6, 0.95, seed * 25)) {
    const Spot clump = bough.up(dice.roll(-0.2, 0.2));
    clump.ball(dice.roll(0.66, 0.85), leaves.darker(0.1));
  }
  for (const Spot& clump : crown.up(0.75).around(3, 0.5, seed * 50)) clump.ball(dice.roll(0.7, 0.85), leaves);
  crown.up(1.35).ball(0.62, leaves.lighter(0.1));
}

void pineTree(Spot ground, Paint needles) {
  ground.taper(0.4, 0.25, 1.2, kDarkWood);
  for (int tier = 0; tier < 4; ++tier) {
    // Tiers start 0.85 apart but are 1.7 high, so each covers the upper half of the one below.
    // With nine sides of 40 degrees, a turn of 20 sets the edges between those beneath.
    ground.up(0.9 + tier * 0.85).turned(tier * 20).cone(1.55 - tier * 0.3, 1.7, needles.lighter(0.04 * tier), 9);
  }
}

void flower(Spot ground, Paint petals) {
  const Spot bloom = ground.cylinder(0.03, 0.3, kGreen);
  for (const Spot& petal : bloom.around(5, 0.12)) petal.ball(0.09, petals);
  bloom.up(0.05).ball(0.07, kYellow);
}

void boulders(Spot ground, int seed, Paint paint) {
  // Uses the seeds from seed to seed + 3, so callers wanting unrelated heaps should space theirs
  // by at least four.
  ground.at(-0.2, -0.2, 0.5).rock(1.2, seed, paint);
  ground.at(0.95, -0.3, 0.2).rock(0.6, seed + 1, paint.lighter(0.08));
  ground.at(0.2, 0.95, 0.2).rock(0.7, seed + 2, paint.darker(0.06));
  ground.at(1.05, 0.75, 0.08).rock(0.3, seed + 3, paint);
}

}  // namespace content::art
