#include "builder/art/buildings/Masonry.h"

namespace content::art {

// Builds the walls, roofs, battlements and openings that the buildings share, coloured by the
// Style of a level. The level must lie from 1 to 6, as it indexes a table; the table is static, so
// the reference stays valid. Parts that carry something answer with the Spot to go on from: storey
// gives the eaves, which gableRoof or spire takes, and these give the ridge or the tip.
const Style& Style::of(int level) {
  static constexpr Style kStyles[] = {
      {1, kBoards.lighter(0.22), kRock.lighter(0.12), kDarkWood, kIron},
      {2, kPlaster, kStone.darker(0.06), kDarkWood.lighter(0.06), kIron},
      {3, kStone.lighter(0.12), kStone.darker(0.2), kWood, kCopper},
      {4, kSandstone, kStone.darker(0.1), kSteel.darker(0.18), kSteel},
      {5, kSlate.lighter(0.1), kSlate.darker(0.2), kGold, kIron},
      {6, kMarble, kSlate.lighter(0.12), kGold, kGold},
  };
  return kStyles[level - 1];
}

std::array<Spot, 2> visibleWalls(Spot floor, double x, double y) {
  // The second wall is turned by 90 so that its x points outward too, which door, window and
  // banner rely on.
  return {floor.at(x / 2, 0), floor.at(0, y / 2).turned(90)};
}

Spot storey(Spot floor, double x, double y, double height, const Style& style) {
  const Paint posts = style.level <= 3 ? style.trim : style.footing.as(Finish::Mottled).lighter(0.1);
  // The posts end 0.1 below the full height, inside the beam, which fills the last 0.2.
  for (const Spot& corner : floor.corners(x / 2 - 0.1, y / 2 - 0.1)) corner.box(0.38, 0.38, height - 0.1, posts);
  return floor.box(x, y, height - 0.2, style.wall).box(x + 0.24, y + 0.24, 0.2, style.trim);
}

Spot gableRoof(Spot eaves, double x, double y, double height, Paint roof, const Style& style) {
  constexpr double kOverhang = 0.25, kThickness = 0.2;
  // The drop carries the slope on past the wall: with y 2.6 and height 1.4 the rim hangs 1.4 *
  // 0.25 / 1.3 = 0.27 below the eaves.
  const double half = y / 2, rim = half + kOverhang, drop = -height * kOverhang / half;
  eaves.plate({{-half, 0}, {half, 0}, {0, height}}, x, style.wall);
  for (const Spot& side : eaves.pair(0)) {
    const auto slope = [&](double lift) {
      return std::vector<Point>{{0, height}, {rim, drop}, {rim + lift / 2, drop + lift}, {0, height + lift * 1.3}};
    };
    side.plate(slope(kThickness), x + 2 * kOverhang, roof);
    for (const double end : {-1, 1}) side.at(end * (x / 2 + kOverhang), 0, -0.03).plate(slope(0.28), 0.16, style.trim);
  }
  const Spot ridge = eaves.up(height + kThickness);
  ridge.rod({-x / 2 - 0.4, 0, 0.05}, {x / 2 + 0.4, 0, 0.05}, 0.14, style.trim);
  return ridge;
}

Spot spire(Spot eaves, double radius, double height, Paint roof, const Style& style) {
  const Spot tip =
      eaves.lathe({{radius, 0}, {radius * 0.66, height * 0.24}, {radius * 0.3, height * 0.62}, {0, height}}, roof);
  eaves.ring(radius, 0.07, style.trim);
  tip.up(-0.05).ball(0.15, style.trim);
  return tip;
}

Spot turret(Spot ground, double radius, double height, Paint roof, const Style& style) {
  ground.taper(radius * 1.2, radius * 1.05, 0.6, style.footing);
  const Spot top = ground.cylinder(radius, height, style.wall);
  for (const Spot& wall : top.up(-1.35).around(4, radius - 0.04)) arch(wall, 0.26, 0.6, 0.14, kSoot);
  return spire(top, radius * 1.3, radius * 2.4, roof, style);
}

void roundBattlements(Spot floor, double radius, int count, Paint paint) {
  for (const Spot& place : floor.around(count, radius - 0.18))
    place.box(0.38, 3.5 * radius / count, 0.42, paint.as(Finish::Mottled));
}

void squareBattlements(Spot floor, double side, int perSide, Paint paint) {
  const double span = side - 0.5;
  for (const Spot& edge : floor.around(4, span / 2)) {
    // Each edge leaves out its far corner, which the first block of a neighbouring edge fills: a
    // side of 3.4 with 4 blocks puts them at -1.45, -0.725, 0 and 0.725.
    for (int i = 0; i < perSide; ++i)
      edge.at(0, span * i / perSide - span / 2).box(0.5, 0.5, 0.45, paint.as(Finish::Mottled));
  }
}

void sandbags(Spot floor, double radius, int count) {
  // A bag is 0.6 * 11.5 = 6.9 times radius / count wide, more than its share of the circle, about
  // 6.28, so neighbours overlap without gaps.
  for (const Spot& bag : floor.up(0.16).around(count, radius))
    bag.scaled(1, 11.5 * radius / count, 0.75).ball(0.3, kSacking);
}

void chimney(Spot foot, double height) {
  foot.box(0.62, 0.62, height, kStone).box(0.8, 0.8, 0.2, kRock).box(0.44, 0.44, 0.02, kSoot);
}

void arch(Spot foot, double width, double height, double depth, Paint paint) {
  const double radius = width / 2;
  std::vector<Point> outline = {{-radius, 0}, {radius, 0}};
  // The height is measured to the crown, so the half circle starts at height - radius, and the
  // height must be at least half the width.
  for (int angle = 0; angle <= 180; angle += 30) {
    outline.push_back({radius * cosine(angle), height - radius + radius * sine(angle)});
  }
  foot.plate(outline, depth, paint);
}

void door(Spot foot, double width, double height, const Style& style) {
  arch(foot, width + 0.36, height + 0.18, 0.22, style.trim);
  arch(foot, width, height, 0.28, kDarkWood.darker(0.1).as(Finish::Planks));
  foot.at(0.17, width * 0.22, height * 0.42).ball(0.08, kGold);
}

void window(Spot sill, const Style& style) {
  arch(sill.up(-0.1), 0.7, 0.95, 0.16, style.trim);
  // Each layer is deeper than the one before, 0.16, 0.2 and then 0.26 for the bars, so that it
  // shows in front.
  arch(sill, 0.46, 0.74, 0.2, kLamplight);
  sill.box(0.26, 0.06, 0.74, kDarkWood);
  sill.up(0.34).box(0.26, 0.46, 0.06, kDarkWood);
}

void steps(Spot foot, double width, double height, Paint paint) {
  // The boxes overlap at one foot: 0.5 deep at full height, 1 at two thirds and 1.5 at one third.
  for (int i = 1; i <= 3; ++i) foot.box(0.5 * i, width, height * (4 - i) / 3, paint.as(Finish::Mottled).lighter(0.12));
}

void ladder(Spot foot, double height) {
  // Moving the foot out by a fifth of the height nearly cancels the lean: at height 4 it goes out
  // 0.8, and the top comes back 4 * sin 11 = 0.76.
  const Spot leaning = foot.at(height * 0.2, 0).pitched(-11);
  for (const Spot& rail : leaning.pair(0.28)) rail.cylinder(0.06, height, kPaleWood);
  for (double z = 0.35; z < height; z += 0.42) leaning.rod({0, -0.28, z}, {0, 0.28, z}, 0.05, kPaleWood);
}

}  // namespace content::art
