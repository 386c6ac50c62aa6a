/*
 * Models the village's main buildings in code, level by level, and registers them for one sheet.
 * Each builder picks a Style and paints by level, then stacks shapes from the ground up, with the
 * Spot returned by one part carrying the next. Moving or filling parts, such as the well's wheel
 * or the vat's contents, are separate functions that get a frame number and are listed as layers
 * in the Blueprints at the end. A layer is modelled apart from its building, so the two agree only
 * through the shared constants and matching offsets. Levels count from 1 and index the colour
 * tables directly.
 */
#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"

namespace content::art {
namespace {

constexpr const char* kSheet = "building004";

void belfry(Spot ridge, Paint roof, const Style& style) {
  // The tower starts 0.7 below the ridge so that its walls come out of both slopes without a gap;
  // only 0.4 of its 1.1 shows above.
  const Spot floor = ridge.up(-0.7).box(1.2, 1.2, 1.1, style.wall).box(1.4, 1.4, 0.14, style.trim);
  for (const Spot& post : floor.corners(0.48, 0.48)) post.box(0.18, 0.18, 1.15, style.trim);
  floor.up(0.1).lathe({{0.38, 0}, {0.27, 0.2}, {0.22, 0.5}, {0, 0.65}}, kGold);
  // The roof rests at 1.15, the height of the posts.
  floor.up(1.15).frustum(1.5, 1.5, 1.1, 0.05, roof).ball(0.16, kGold);
}

void clock(Spot centre, const Style& style) {
  // Pitching by 90 degrees turns the disc to face out of the wall. In this tilted frame negative x
  // points up, so the longer hand stands upright and the shorter one lies level.
  const Spot face = centre.pitched(90).cylinder(0.46, 0.12, kSnow);
  face.ring(0.46, 0.08, style.trim);
  face.rod({}, {-0.34, 0, 0}, 0.04, kSoot);
  face.rod({}, {0, 0.24, 0}, 0.04, kSoot);
}

void townHall(Spot ground, int level) {
  // Both tables hold ten entries, one per level, and must grow together with the level count in
  // kTownHall. Level 6, for example, takes style 4, a red roof and the height 3.4.
  constexpr int kStyles[] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
  constexpr Paint kRoofs[] = {kOrange, kOrange, kOrange, kOrange, kRed, kRed, kTeal, kViolet, kRed, kBlue};
  const Style& style = Style::of(kStyles[level - 1]);
  const Paint roof = style.roof(kRoofs[level - 1]);
  const double height = level <= 2 ? 2.4 : level <= 5 ? 2.8 : 3.4;

  const Spot terrace = ground.box(6, 6, 0.4, style.footing);
  steps(ground.at(3, 0), 2, 0.4, style.footing);
  // The house stands off centre, which leaves more of the terrace free on the sides turned to the
  // viewer.
  const Spot floor = terrace.at(-0.2, -0.1);
  const Spot eaves = storey(floor, 4.4, 4, height, style);
  const Spot ridge = gableRoof(eaves, 4.4, 4, 2.1, roof, style);
  const auto [front, side] = visibleWalls(floor, 4.4, 4);
  door(front, 1.2, 1.8, style);
  level >= 4 ? clock(front.up(height + 0.65), style) : window(front.up(height + 0.25), style);
  for (const Spot& wall : front.pair(1.3))
    level >= 6 ? banner(wall.up(2.8), 0.6, 1.9, kRoofs[level - 1]) : window(wall.up(0.9), style);

  if (level >= 3) {
    // The wing is 1.3 deep, but its roof is 2.5 deep and shifted back by 0.6. Its outer edge stays
    // at 1.25 - 0.6 = 0.65, flush with the wing's wall, while the rest runs into the main house.
    const Spot wing = side.at(0.1, 0.2);
    gableRoof(storey(wing, 1.3, 2.1, height - 0.5, style).at(-0.6, 0), 2.5, 2.1, 1.2, roof, style);
    window(wing.at(0.65, 0, height - 1.9), style);
  } else {
    for (const Spot& wall : side.pair(1)) window(wall.up(0.7), style);
    barrel(terrace.at(0.1, 2.45));
    crate(terrace.at(-1.6, 2.45));
  }
  if (level >= 2) chimney(eaves.at(-1.4, 1, 0.6), 1.8);
  level >= 4 ? belfry(ridge.at(0.3, 0), roof, style) : flag(ridge.at(-1.9, 0), 1.6, kRed);

  // Turrets are added at levels 5, 7 and 9. The camera looks from positive x and y, so the last
  // one stands nearest the viewer; at 2 high it hides less of the house than the others would.
  if (level >= 5) flag(turret(ground.at(-2.5, 2.5), 0.85, height + 0.9, roof, style), 1.1, kYellow);
  if (level >= 7) flag(turret(ground.at(2.4, -2.6), 0.85, height + 0.9, roof, style), 1.1, kYellow);
  if (level >= 9) {
    turret(ground.at(2.55, 2.55), 0.62, 2, roof, style);
  } else {
    // This corner belongs to the turret from level 9 on, to a brazier at levels 6 to 8 and to a
    // bush before that.
    level >= 6 ? brazier(terrace.at(2.5, 2.4).scaled(1.3), style.metal) : bush(terrace.at(2.45, 2.4), 0.55);
  }
}

// There is a single level, so the number goes unused; it stays in the signature because a
// Blueprint passes it.
void buildersHut(Spot ground, int) {
  const Style& style = Style::of(2);
  const Spot floor = ground.at(-0.25, -0.25).cylinder(1.25, 0.25, style.footing);
  spire(floor.cylinder(1.1, 1.9, style.wall), 1.4, 1.8, style.roof(kGreen), style);
  // The wall is round with a radius of 1.1, so a flat door has to start a little inside it, at
  // 1.05, or its edges would stand clear.
  door(floor.turned(15).at(1.05, 0), 0.65, 1.1, style);
  window(floor.turned(85).at(1.06, 0, 0.5).scaled(0.75), style);
  chimney(floor.at(-0.5, 0.55, 2.2).scaled(0.7), 1.6);
  woodpile(ground.at(0.1, 1.45).turned(90).scaled(0.7));
  hammer(ground.at(1.45, 0.9).cylinder(0.34, 0.4, kWood).rolled(15), 1, kSteel);
}

// Place of the shaft, with the height of the footing as z. The bubbles are modelled apart from the
// well and use the same x and y to stay above it.
constexpr Vec3 kWellShaft{0.35, -0.3, 0.3};

void well(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Spot floor = ground.cylinder(2.25, kWellShaft.z, style.footing, 8);
  const Spot shaft = floor.at(kWellShaft.x, kWellShaft.y);
  shaft.tube(1.3, 1, 0.9, level == 1 ? kPlanks : level == 2 ? kStone : style.wall).ring(1.15, 0.17, style.trim);
  // The surface ends at 0.3 + 0.72 = 1.02 above the ground, just below the 1.1 where wellBubbles()
  // starts.
  shaft.cylinder(1.05, 0.72, kElixir.as(Finish::Glow));

  const Spot pump = floor.at(-1.15, 0.3);
  const Spot top = storey(pump, 1.3, 1.5, 2.1 + 0.15 * level, style);
  level <= 3 ? gableRoof(top, 1.3, 1.5, 0.8, style.roof(kViolet), style)
             : top.dome(0.75, 1.1, kElixir).cone(0.2, 0.5, style.trim);
  if (level >= 4) top.up(0.08).ring(0.75, 0.1, style.trim);
  const Paint pipe = level <= 2 ? kCopper : style.metal;
  floor.rod({-0.6, 0.1, 1.9}, {0.3, -0.25, 1.9}, 0.18, pipe);
  shaft.up(1.9).ball(0.25, pipe);
  shaft.up(1.5).taper(0.26, 0.18, 0.4, pipe);
  // The jet is 1.5 high and so reaches exactly to the nozzle above it.
  shaft.cylinder(0.11, 1.5, kElixir.as(Finish::Glow));
  barrel(floor.at(1.1, 1.35), level >= 3 ? kViolet.as(Finish::Planks) : kPlanks);
}

void wellWheel(Spot ground, int level, int frame) {
  const Style& style = Style::of(level);
  // Frames give 0, 20 and 40 degrees and then repeat. The loop runs smoothly as long as the wheel
  // looks the same after a turn of 60 degrees.
  wheel(ground.at(-1.1, 1.35, 1.5).pitched(frame % 3 * 20), 0.95, level <= 2 ? kWood : style.metal, kPaleWood);
}

void wellBubbles(Spot ground, int, int frame) {
  double size = 0.1;
  // Sizes are 0.14, 0.18 and 0.22. The climb is multiplied by the size, so larger bubbles rise
  // faster: in frame 3 the last is 1.32 up and has swollen to 0.28.
  for (const Spot& bubble : ground.at(kWellShaft.x, kWellShaft.y, 1.1).around(3, 0.6, 10)) {
    size += 0.04;
    bubble.up(frame * size * 2).ball(size + 0.02 * frame, kElixir.lighter(0.35));
  }
}

// The hollow of the vat, shared with vatFill() so that the contents fit inside.
constexpr double kVatRadius = 1.75, kVatFloor = 0.35, kVatHeight = 1.9;

void vat(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Spot floor = ground.cylinder(2.2, kVatFloor, style.footing, 12);
  const Paint staves = level <= 2 ? kPlanks : level == 3 ? kCopper.as(Finish::Planks) : style.wall;
  const Paint hoops = level <= 3 ? kIron : style.trim;
  // The profile goes up the outside, across the rim and down the inside, which leaves room for the
  // fill. The hoops below repeat its radii, such as 1.98 at height 0.6.
  floor.lathe({{1.85, 0}, {1.98, 0.6}, {2.04, 1.2}, {1.95, kVatHeight}, {kVatRadius, kVatHeight}, {kVatRadius, 0}},
              staves);
  floor.up(kVatHeight).ring(1.86, 0.15, level == 1 ? kDarkWood : hoops);
  floor.up(0.6).ring(1.98, 0.08, hoops);
  if (level >= 2) floor.up(1.25).ring(2.03, 0.08, hoops);
  if (level >= 4) {
    for (const Spot& rib : floor.around(4, 2)) {
      // The ribs end 0.15 above the rim. Level 4 tops them with balls, levels 5 and 6 with
      // crystals of 0.75 and 0.9.
      const Spot cap = rib.frustum(0.55, 0.55, kVatHeight + 0.15, 0.8, style.footing);
      level == 4 ? cap.ball(0.24, style.trim) : crystal(cap, 0.15 * level, kElixir);
    }
  } else {
    ladder(ground.turned(100).at(2, 0), 2.5);
  }
  const Spot tap = floor.turned(kFacingViewer).at(2, 0, 0.85);
  tap.rod({}, {0.45, 0, 0}, 0.15, kGold);
  tap.at(0.45, 0, -0.3).cylinder(0.15, 0.5, kGold).ball(0.13, kRed);
}

void vatFill(Spot ground, int, int quarter) {
  // The surface stands 0.3, 0.8, 1.3 or 1.8 above the floor, always under the rim at 1.9. The
  // extra 0.02 of radius sinks the edge into the staves so that no slit shows.
  const Spot surface =
      ground.up(kVatFloor).cylinder(kVatRadius + 0.02, 0.3 + 0.5 * quarter, kElixir.lighter(0.03 * quarter));
  surface.up(-0.03).ring(0.9, 0.06, kElixir.lighter(0.3));
  for (int i = 0; i <= quarter; ++i)
    surface.turned(200 + i * 95).at(0.4 + 0.25 * i, 0).ball(0.22 - 0.03 * i, kElixir.lighter(0.4));
}

void nuggets(Spot ground, int count, double spread) {
  // The count doubles as the seed, so the nuggets of one pile share a shape and differ by their
  // turn.
  for (const Spot& place : ground.up(0.1).around(count, spread)) place.rock(0.24, count, kGold);
  ground.up(0.3).rock(0.26, 1, kGold);
}

void mine(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Paint crag = level <= 2   ? Paint{rgb(0xb8966c), Finish::Mottled}
                     : level <= 4 ? kRock
                                  : kSlate.as(Finish::Mottled).lighter(0.12);
  const Spot hill = ground.at(-0.7, -0.1, 0.8);
  hill.rock(1.8, 4, crag);
  ground.at(-0.2, 1.4, 0.3).rock(1.05, 7, crag.darker(0.06));
  ground.at(0.2, -1.5, 0.3).rock(1, 9, crag.lighter(0.06));
  for (int vein = 0; vein < 2 + level; ++vein) {
    // Steps of 137 degrees keep the veins from lining up, and the pitch wanders between 35 and 69
    // degrees. At 1.62 they are half sunk in a hill of 1.8. Nothing here depends on the level, so
    // an upgrade adds veins without moving the old ones.
    hill.turned(75 + vein * 137).pitched(35 + vein * 23 % 35).up(1.62).rock(0.38, vein, kGold);
  }

  const Spot mouth = ground.at(0.95, 0);
  arch(mouth.at(-0.4, 0), 1.4, 1.75, 1.2, kSoot);
  for (const Spot& post : mouth.at(0.1, 0).pair(0.82)) post.box(0.45, 0.4, 1.7, level <= 2 ? kWood : style.wall);
  const Spot lintel = mouth.at(-0.2, 0, 1.7).box(1.2, 2.3, 0.3, level <= 2 ? kWood : style.trim);
  if (level >= 2) gableRoof(lintel, 1, 1.9, 0.7, style.roof(kOrange), style);
  // Four sleepers, at 0.4, 0.82, 1.24 and 1.66; the rails below end at 1.85.
  for (double x = 0.4; x < 1.8; x += 0.42) mouth.at(x, 0).box(0.2, 1.1, 0.08, kDarkWood);
  for (const Spot& rail : mouth.at(0.9, 0, 0.08).pair(0.34)) rail.box(1.9, 0.09, 0.09, kSteel);
  nuggets(ground.at(1.5, 1.6), 3 + level / 2, 0.25 + 0.04 * level);

  if (level >= 4) {
    const Spot hub = ground.at(-1.2, 0.2, 3.6);
    for (const Spot& leg : hub.pair(0.25)) {
      for (const double x : {-0.8, 0.8}) leg.rod({}, {x, 0.2, -1.9}, 0.11, kDarkWood);
    }
    wheel(hub, 0.7, style.metal, kWood);
  }
}

void mineCart(Spot ground, int level, int frame) {
  // The way out and back, one place per frame. The six entries must match the frame count given in
  // kMine.
  constexpr double kWayOut[] = {1, 1.6, 2.15, 2.15, 1.6, 1};
  const Spot cart = ground.at(kWayOut[frame], 0, 0.34);
  const Spot load = cart.frustum(0.8, 0.62, 0.55, 1.25, level <= 2 ? kBoards : kIron.lighter(0.15));
  for (const Spot& axle : cart.corners(0.26, 0.37)) axle.scaled(1, 0.4, 1).ball(0.2, kSoot);
  // Gold shows only in the first three frames, so the cart comes out full and goes back empty.
  if (frame <= 2) nuggets(load.up(-0.05).scaled(0.8), 4, 0.28);
}

// Measures of the chest, shared with treasuryFill(), which also repeats the shift of 0.2 along x.
constexpr double kChestX = 2.6, kChestY = 3.4, kChestFloor = 0.35, kChestHeight = 1.4;

/// A great chest, open toward the left of the screen.
void treasury(Spot ground, int level) {
  constexpr Paint kSides[] = {kBoards, kDarkWood.lighter(0.1), kGreen, kBlue, kRed.darker(0.1), kMarble};
  const Style& style = Style::of(level);
  const Paint sides = kSides[level - 1].as(Finish::Boards), bands = level == 1   ? kDarkWood
                                                                    : level == 5 ? kGold
                                                                                 : style.metal;
  const Spot floor = ground.box(3.9, 4.4, kChestFloor, style.footing).at(0.2, 0);
  floor.box(kChestX, kChestY, 0.2, kDarkWood.darker(0.3));
  // One wall per quarter turn. At 0 and 180 degrees the wall is kChestY long and stands kChestX /
  // 2 out; at 90 and 270 the two measures change places.
  for (const int angle : {0, 90, 180, 270}) {
    const bool isLong = angle % 180 == 0;
    const double length = isLong ? kChestY : kChestX;
    floor.turned(angle)
        .at((isLong ? kChestX : kChestY) / 2, 0)
        .box(0.2, length, kChestHeight - 0.15, sides)
        .box(0.32, length, 0.16, bands);
  }
  for (const Spot& corner : floor.corners(kChestX / 2, kChestY / 2)) {
    // The posts hide the corners where the walls meet.
    const Spot cap = corner.box(0.42, 0.42, kChestHeight + 0.08, bands);
    if (level >= 4) cap.ball(0.19, (level == 5 ? kGreen : kRed).as(Finish::Gloss));
  }
  const Spot lock = floor.at(kChestX / 2 + 0.1, 0, 0.45);
  arch(lock, 0.7, 0.85, 0.2, level <= 2 ? kSteel : kGold);
  arch(lock.up(0.22), 0.18, 0.42, 0.26, kSoot);

  // The order matters: go to the back rim, tip the lid past upright, then move out by 1.1, half
  // the arch's width of 2.2, so that its edge and not its middle lies on the hinge.
  const Spot lid = floor.at(-kChestX / 2, 0, kChestHeight).pitched(-105).at(1.1, 0).turned(90).scaled(1, 1, 0.7);
  arch(lid, 2.2, 1.1, kChestY, sides);
  for (const double x : {-kChestY / 2, 0.0, kChestY / 2}) arch(lid.at(x, 0, -0.08), 2.36, 1.26, 0.3, bands);
}

void treasuryFill(Spot ground, int, int quarter) {
  // The load is 0.3, 0.62, 0.94 or 1.26 high, below the walls' 1.4. Quarter 0 is painted as bare
  // wood with a smaller heap on it, so the chest looks nearly empty.
  const Spot top =
      ground.at(0.2, 0, kChestFloor)
          .box(kChestX - 0.1, kChestY - 0.1, 0.3 + 0.32 * quarter, quarter == 0 ? kDarkWood.darker(0.3) : kCoins);
  top.at(-0.25, -0.2)
      .scaled(1, 1.25, 1)
      .lathe({{quarter == 0 ? 0.85 : 1.1, 0}, {0.4, 0.35 + 0.15 * quarter}, {0, 0.42 + 0.18 * quarter}}, kCoins);
  if (quarter >= 2) top.at(0.7, 0.9, 0.1).rock(0.24, 2, kRed.as(Finish::Gloss));
  if (quarter == 3) top.at(0.7, -0.9, 0.15).rock(0.24, 3, kTeal.as(Finish::Gloss));
}

const Blueprint kTownHall(kSheet, "hall", 4, 10, townHall);
const Blueprint kBuildersHut(kSheet, "hut", 2, 1, buildersHut);
// In a layer's braces the second number is its count of frames: four quarters for the fills, six
// places for the cart.
const Blueprint kWell(kSheet, "well", 3, 6, well, {{3, 6, wellWheel, 0}, {4, 4, wellBubbles}});
const Blueprint kVat(kSheet, "vat", 3, 6, vat, {{2, 4, vatFill, 3}});
const Blueprint kMine(kSheet, "mine", 3, 6, mine, {{4, 6, mineCart, 2}});
const Blueprint kTreasury(kSheet, "treasury", 3, 6, treasury, {{2, 4, treasuryFill, 3}});

}  // namespace
}  // namespace content::art
