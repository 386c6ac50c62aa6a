#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"

namespace content::art {
namespace {

// Models five defences. The cannon and the lens are split into a fixed body and a turning overlay,
// the bombard into a body and a firing overlay, while the watchtower and the ballista are bodies
// alone. Body and overlay are sculpted separately from the same ground, so heights and angles that
// appear in both have to agree. For the turrets, heading and recoil turn a frame number into a
// direction and a kick.
constexpr const char* kSheet = "building002";

/// A turret has seven directions, from straight up the screen clockwise to straight down, and in each a frame of
/// recoil and one of rest.
constexpr int kTurretFrames = 14;
// Frame 9 is direction 9 / 2 = 4, which is 120 degrees clockwise from straight up, and it is odd,
// so the turret is at rest.
constexpr int kTurretAtRestFacingRight = 9;

double heading(int frame) {
  const int direction = frame / 2;
  const double bearing = direction * 30;
  // The pitched camera squeezes depth on the ground by the sine of its pitch. Dividing by that
  // sine finds the ground angle that appears as the bearing on screen. Frames 0 and 1 give
  // kFacingViewer + 180, frames 12 and 13 give kFacingViewer.
  const double onGround = std::atan2(sine(bearing), cosine(bearing) / sine(kWorldCamera.pitch));
  return kFacingViewer + 180 - onGround * 180 / std::numbers::pi;
}

std::optional<Vec3> recoil(int frame) {
  // An even frame is the odd one after it pushed back by 0.28 against their common heading.
  // Without a step, the frame is sculpted.
  if (frame % 2 == 1) return std::nullopt;
  return Vec3{cosine(heading(frame)), sine(heading(frame)), 0} * -0.28;
}

/// Stands on its breech, one cell long and one in radius before it is scaled.
void gunBarrel(Spot breech, double radius, double length, const Style& style) {
  const Spot unit = breech.scaled(radius, radius, length);
  // The profile turns inward at the muzzle and runs back down to 0.8, which leaves a bore for the
  // dark disc to close.
  unit.lathe({{0, 0}, {0.7, 0.04}, {1, 0.14}, {1, 0.35}, {0.8, 0.86}, {1, 0.9}, {1, 1}, {0.66, 1}, {0.6, 0.8}},
             style.metal)
      .up(0.08)
      .cylinder(0.64, 0.02, kSoot);
  const Paint bands = style.level == 6 ? kRed.as(Finish::Gloss) : style.level >= 4 ? kGold : kIron.lighter(0.2);
  // Set on breech and not on unit, whose scaling would change the thickness of the bands with the
  // size of the barrel.
  if (style.level >= 2) breech.up(length * 0.34).ring(radius, 0.08, bands);
  if (style.level >= 3) breech.up(length * 0.93).ring(radius, 0.09, bands);
}

void cannonBastion(Spot ground, int level) {
  const Style& style = Style::of(level);
  if (level == 1) {
    ground.cylinder(1.9, 0.3, kPlanks, 8);
  } else {
    const Spot deck = ground.taper(2.25, 2.05, 0.6, level == 2 ? style.footing : style.wall);
    deck.cylinder(1.7, 0.05, kPlanks, 12);
    if (level == 2) sandbags(deck, 1.85, 12);
    if (level >= 3) roundBattlements(deck.up(-0.08), 2.1, 10, style.wall);
    if (level >= 4) ground.up(0.1).ring(2.25, 0.11, style.trim);
  }
  // 0.8 is also the height at which cannonGun sets its carriage, so the two must change together.
  ground.cylinder(1, 0.8, kDarkWood).up(-0.08).ring(1, 0.08, style.metal);
  shotPile(ground.at(2.2, 1.5));
}

void cannonGun(Spot ground, int level, int frame) {
  const Style& style = Style::of(level);
  const Spot carriage = ground.up(0.8).turned(heading(frame));
  const double radius = 0.42 + 0.035 * level;
  carriage.at(-0.15, 0).frustum(1.5, 2 * radius + 0.1, 0.7, 0.85, level >= 4 ? kRed : kWood);
  for (const Spot& side : carriage.up(0.5).pair(radius + 0.18))
    wheel(side, 0.55, level >= 3 ? style.trim : kDarkWood, kWood);
  gunBarrel(carriage.at(-0.95, 0, 0.8).pitched(83), radius, 2.5, style);
}

/// The archers' offsets in the building table rest on this.
constexpr double kDeckHeight = 4;

void timberLegs(Spot ground, const Style& style) {
  for (const Spot& side : ground.around(4, 0)) {
    side.at(1.4, 1.4).frustum(0.8, 0.8, 0.4 * style.level, 0.8, style.level == 1 ? kRock : kStone);
    side.rod({1.4, 1.4, 0}, {1, 1, kDeckHeight - 0.2}, 0.2, kWood);
    for (const Spot& brace : side.pair(0)) brace.rod({1.36, 1.3, 0.6}, {1.1, -1.05, 3}, 0.1, kDarkWood);
  }
  ladder(ground.at(1.4, 0), kDeckHeight);
}

void watchtower(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Spot deck = ground.up(kDeckHeight);
  if (level <= 2) {
    timberLegs(ground, style);
    deck.up(-0.25).box(2.7, 2.7, 0.25, kPlanks);
    for (const Spot& side : deck.around(4, 1.25)) {
      side.at(0, 1.25).box(0.24, 0.24, 0.6, kDarkWood);
      side.up(level == 1 ? 0.35 : 0)
          .box(0.12, 2.5, level == 1 ? 0.12 : 0.45, level == 1 ? kWood : kTeal.as(Finish::Stripes));
    }
  } else {
    // The parts add up to 0.7 + 2.6 + 0.35 + 0.3 + 0.05 = 4, so the top of the planks meets
    // kDeckHeight, as it does on the timber tower. The battlements start 0.05 lower, on the wall
    // itself.
    ground.frustum(3.3, 3.3, 0.7, 0.88, style.footing)
        .frustum(2.6, 2.6, 2.6, 0.86, style.wall)
        .frustum(2.3, 2.3, 0.35, 1.25, style.trim)
        .box(2.95, 2.95, 0.3, style.wall)
        .box(2.1, 2.1, 0.05, kPlanks);
    squareBattlements(deck.up(-0.05), 2.95, 3, style.wall);
    const auto [left, right] = visibleWalls(ground.up(0.7), 2.55, 2.55);
    door(left, 0.8, 1.2, style);
    banner(right.up(2), 0.9, 1.7, level == 3 ? kTeal : kRed);
    if (level >= 5) {
      for (const Spot& corner : deck.up(0.4).corners(1.22, 1.22)) corner.cone(0.3, 0.45, style.trim, 4);
    }
  }
}

void bombardTube(Spot ground, int level, double swell) {
  const Spot breech = ground.at(0, 0, 0.7).turned(-30).at(-0.35, 0).pitched(22).scaled(swell);
  gunBarrel(breech, 0.78 + 0.04 * level, 1.9, Style::of(level));
}

void bombardPit(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Spot floor = ground.box(3.9, 3.9, 0.35, style.footing);
  if (level <= 2) {
    // Eleven bags stand about 33 degrees apart, so a turn of 16 lays the second row over the
    // joints of the first.
    for (int row = 0; row < level; ++row) sandbags(floor.up(row * 0.36).turned(row * 16), 1.65, 11);
  } else {
    floor.turned(22.5).tube(2, 1.6, 0.6, style.wall, 8);
    for (const Spot& corner : floor.corners(1.6, 1.6)) {
      const Spot cap = corner.frustum(0.8, 0.8, 0.9, 0.85, style.wall).box(0.8, 0.8, 0.14, style.trim);
      if (level >= 4) cap.ball(0.26, style.metal);
    }
  }
  for (const Spot& cheek : floor.turned(-30).pair(1.05))
    cheek.frustum(1.4, 0.34, 1.2, 0.6, kDarkWood).up(-0.3).ball(0.26, style.metal);
  bombardTube(ground, level, 1);
  shotPile(ground.at(0.4, 2.4).scaled(1.2));
}

/// Covers the tube that the body shows. The game leaves the last frame standing.
void bombardFiring(Spot ground, int level, int frame) {
  // One entry for each of the four frames that the Blueprint declares. The calm ones are at 1.01,
  // not 1, so that the overlay is a little larger than the tube it has to hide.
  constexpr double kSwell[] = {1.01, 1.16, 1.08, 1.01};
  bombardTube(ground, level, kSwell[frame]);
  // This repeats the turn, offset and pitch of bombardTube. Swollen by 1.16, the tube is 1.9 *
  // 1.16 = 2.2 long, so a flame that starts at 2 comes out of its mouth.
  if (frame == 1) flame(ground.up(0.7).turned(-30).at(-0.35, 0).pitched(22).up(2), 1.5);
}

void ballista(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Spot deck = ground.cylinder(2.1, 0.35, style.footing, 6)
                        .taper(1.55, 1.25, 0.9 + 0.12 * level, style.wall, 6)
                        .cylinder(1.45, 0.2, style.trim, 6);
  const Spot stock = deck.taper(0.6, 0.4, 1, kDarkWood).turned(195).pitched(36).up(-1.1);
  stock.box(0.4, 0.6 + 0.1 * level, 2.8, level >= 4 ? kBlue : kWood);
  for (const Spot& arm : stock.up(2.3).pair(0)) {
    const Paint bow = level <= 2 ? kDarkWood : style.metal;
    arm.rod({}, {0, 1, -0.1}, 0.2, bow);
    arm.rod({0, 0.95, -0.08}, {0, 1.8, -0.65}, 0.15, bow);
    arm.at(0, 1.8, -0.65).ball(0.2, style.trim);
    arm.rod({0, 1.8, -0.65}, {-0.3, 0, -1.9}, 0.04, kCanvas);
  }
  const int bolts = (level + 1) / 2;
  // Dividing by 2.0 keeps the bolts centred on the stock: two lie at -0.225 and 0.225, three at
  // -0.45, 0 and 0.45.
  for (int i = 0; i < bolts; ++i) arrow(stock.at(-0.35, (i - (bolts - 1) / 2.0) * 0.45, 0.4), 3.2, kRed);
  barrel(ground.at(2.1, 1.2));
  for (const Spot& spare : ground.at(2.1, 1.2, 0.3).around(3, 0.12)) arrow(spare.pitched(8), 1.5, kRed);
}

void lensPlinth(Spot ground, int level) {
  const Style& style = Style::of(level);
  const Spot floor = ground.box(3.7, 3.7, 0.3, style.footing);
  // Floor and plinth add up to 0.3 + 0.6 + 0.13 + 0.02 = 1.05, the height at which lensGlass
  // begins.
  floor.taper(1.5, 1.1, 0.6, style.wall, 8).cylinder(1.2, 0.13, style.trim, 8).cylinder(1, 0.02, kBlue.darker(0.35), 8);
  for (const Spot& corner : floor.corners(1.5, 1.5)) {
    const Spot cap = corner.frustum(0.7, 0.7, 0.2 + 0.08 * level, 0.8, style.wall);
    if (level >= 2) crystal(cap, 0.4 + 0.12 * level, kWater);
  }
}

void lensGlass(Spot ground, int level, int frame) {
  const Paint brass = level <= 2 ? kCopper : level <= 4 ? kSteel : kGold;
  const Spot mount = ground.up(1.05).turned(heading(frame));
  // After the pitch of 90, z points where the lens looks, so the squeezed z below flattens the
  // glass from front to back.
  const Spot axis = mount.taper(0.6, 0.25, 0.4, brass).up(0.85).pitched(90).scaled(0.92 + 0.04 * level);
  axis.scaled(1, 1, 0.7).ball(0.74, kWater.lighter(0.2));
  axis.ring(0.8, 0.13, brass);
  // Two more rays at every second level: 6, 6, 8, 8, 10, 10.
  for (const Spot& ray : axis.around(4 + 2 * ((level + 1) / 2), 0.85)) ray.pitched(90).cone(0.17, 0.45, brass, 4);
  for (const Spot& strut : axis.around(3, 0)) strut.rod({0.78, 0, 0}, {0.34, 0, 1.3}, 0.06, brass);
  axis.up(1.3).ring(0.34, 0.09, brass);
  axis.up(1.3).scaled(1, 1, 0.5).ball(0.3, kLamplight);
}

// The body has no gun, so the icon and raise need a resting frame of the overlay. The bombard
// names none, because its body already shows the tube.
const Blueprint kCannon(kSheet, "cannon", 3, 6, cannonBastion,
                        {{2, kTurretFrames, cannonGun, kTurretAtRestFacingRight, recoil}});
const Blueprint kWatchtower(kSheet, "watchtower", 3, 6, watchtower);
const Blueprint kBombard(kSheet, "bombard", 3, 6, bombardPit, {{3, 4, bombardFiring}});
const Blueprint kBallista(kSheet, "ballista", 3, 6, ballista);
const Blueprint kLens(kSheet, "lens", 3, 6, lensPlinth,
                      {{2, kTurretFrames, lensGlass, kTurretAtRestFacingRight, recoil}});

}  // namespace
}  // namespace content::art
