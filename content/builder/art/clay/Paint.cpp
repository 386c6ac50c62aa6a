#include "builder/art/clay/Paint.h"

#include "builder/art/Noise.h"

namespace content::art {
namespace {

/// A place in a bond of tiles whose every other row is shifted by half a tile.
struct Tile {
  Tile(double u, double v, double width, double height) {
    const int row = floorOf(v / height);
    const double shifted = u / width + 0.5 * (row & 1);
    const int column = floorOf(shifted);
    across = shifted - column;
    up = v / height - row;
    tint = scatter(column, row) - 0.5;
  }

  double across, up;  ///< From 0 to 1 inside the tile.
  double tint;        ///< From -0.5 to 0.5, the same all over the tile.
};

/// 1 in the joint at either end of 0 to 1, and 0 away from it.
double joint(double position, double width) { return 1 - ramp(0, width, std::min(position, 1 - position)); }

double bricks(double u, double v) {
  const Tile brick(u, v, 0.8, 0.42);
  return 1 + 0.16 * brick.tint + 0.08 * brick.up - 0.26 * std::max(joint(brick.across, 0.08), joint(brick.up, 0.15));
}

double planks(double across, double along) {
  const Tile plank(along, across, 40, 0.42);
  return 0.97 + 0.16 * plank.tint + 0.1 * noise(across * 14, along * 1.5) - 0.34 * joint(plank.up, 0.15);
}

double shingles(double u, double v) {
  const Tile shingle(u, v, 0.56, 0.48);
  const double lowerEdge = 1.5 * (shingle.across - 0.5) * (shingle.across - 0.5);
  const double gap = 1 - ramp(0, 0.2, shingle.up - lowerEdge + 0.04);
  return 1.12 + 0.14 * shingle.tint - 0.2 * shingle.up - 0.36 * gap;
}

double thatch(double u, double v) {
  const double fibre = noise(u * 9, v * 0.8);
  const Tile layer(0, v + 0.25 * fibre, 1, 0.8);
  return 1.02 + 0.18 * fibre - 0.26 * layer.up * layer.up;
}

/// Round spots, each lighter at its top.
double dabs(double u, double v, double size, double contrast) {
  const Tile dab(u + 0.2 * noise(v * 3, u * 3), v + 0.2 * noise(u * 3, v * 3), size, size * 0.8);
  const double inside = 1 - ramp(0.36, 0.56, std::hypot(dab.across - 0.5, dab.up - 0.5));
  return 1 + contrast * (inside * (0.8 + dab.tint) - 0.5);
}

double brightness(Finish finish, double u, double v) {
  switch (finish) {
    case Finish::Bricks:
      return bricks(u, v);
    case Finish::Planks:
      return planks(u, v);
    case Finish::Boards:
      return planks(v, u);
    case Finish::Shingles:
      return shingles(u, v);
    case Finish::Thatch:
      return thatch(u, v);
    case Finish::Mottled:
      return 0.9 + 0.13 * noise(u * 1.6, v * 1.6) + 0.07 * noise(u * 6, v * 6);
    case Finish::Leaves:
      return dabs(u, v, 0.42, 0.2);
    case Finish::Coins:
      return dabs(u, v, 0.36, 0.4);
    default:
      return 1;
  }
}

}  // namespace

Color Paint::colorAt(double u, double v) const {
  if (finish == Finish::Stripes) return color.mixed(rgb(0xfff3da), ramp(-0.15, 0.15, std::sin(u * 5)));
  const float light = brightness(finish, u, v);
  // Blue lags behind, which keeps the joints cool and the highlights warm.
  return {color.r * light, color.g * light, color.b * (0.15f + 0.85f * light), color.a};
}

}  // namespace content::art
