#pragma once

#include <array>
#include <vector>

#include "builder/art/clay/Paint.h"
#include "builder/art/clay/Vec3.h"
#include "builder/core/Canvas.h"

namespace content::art {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  double u = 0, v = 0;  ///< Where the paint's pattern is read.
};

struct Triangle {
  std::array<Vertex, 3> corners;
  Paint paint;
  bool flat = false;  ///< Its normal may point to either side.
};

using Model = std::vector<Triangle>;

/// A place in a model, with a heading and a scale, at which solids are added. A solid stands on the spot and answers
/// with the spot on top of itself, so a building reads from the ground up:
///
///     ground.box(4, 4, 0.5, kStone).cylinder(1.5, 3, kPlaster).cone(2, 2, kThatch);
///
/// Things face along x. Angles are degrees.
class Spot {
 public:
  explicit Spot(Model& model) : model_(&model) {}

  Spot at(double x, double y, double z = 0) const;
  Spot up(double z) const { return at(0, 0, z); }
  /// To the left, seen from above.
  Spot turned(double degrees) const;
  /// Leaning forward.
  Spot pitched(double degrees) const;
  /// Leaning to the right.
  Spot rolled(double degrees) const;
  Spot scaled(double factor) const { return scaled(factor, factor, factor); }
  Spot scaled(double x, double y, double z) const;

  /// Evenly spaced on a circle, facing outward.
  std::vector<Spot> around(int count, double radius, double firstAngle = 0) const;
  std::array<Spot, 4> corners(double x, double y) const { return {at(-x, -y), at(x, -y), at(-x, y), at(x, y)}; }
  /// The spot `y` to the left, and its mirror image on the right.
  std::array<Spot, 2> pair(double y) const { return {at(0, y), scaled(1, -1, 1).at(0, y)}; }

  Spot box(double x, double y, double height, Paint paint) const { return frustum(x, y, height, 1, paint); }
  /// A box whose top is `taper` times as wide as its foot.
  Spot frustum(double x, double y, double height, double taper, Paint paint) const;
  /// An upright plate, `thickness` along x, whose outline is given as (y, z) and can all be seen from its middle.
  void plate(const std::vector<Point>& outline, double thickness, Paint paint) const;

  /// The profile, as (radius, z) from the bottom outward and up, spun about the spot. Without `sides` it is round.
  Spot lathe(const std::vector<Point>& profile, Paint paint, int sides = 0) const;
  Spot cylinder(double radius, double height, Paint paint, int sides = 0) const;
  Spot taper(double footRadius, double topRadius, double height, Paint paint, int sides = 0) const;
  Spot cone(double radius, double height, Paint paint, int sides = 0) const;
  Spot tube(double outerRadius, double innerRadius, double height, Paint paint, int sides = 0) const;
  Spot dome(double radius, double height, Paint paint) const;

  // These are centred on the spot.
  void ball(double radius, Paint paint) const;
  void ring(double radius, double thickness, Paint paint) const;
  void rock(double radius, int seed, Paint paint) const;

  void rod(Vec3 from, Vec3 to, double radius, Paint paint) const;

 private:
  Vec3 direction(Vec3 local) const { return x_ * local.x + y_ * local.y + z_ * local.z; }
  Vec3 place(Vec3 local) const { return origin_ + direction(local); }
  Vec3 normal(Vec3 local) const;
  Spot withAxes(Vec3 x, Vec3 y, Vec3 z) const;

  void facet(Vec3 a, Vec3 b, Vec3 c, Paint paint) const;
  /// Stretches flat faces from each ring of points to the next, and closes both ends.
  void loft(const std::vector<std::vector<Vec3>>& rings, Paint paint) const;

  Model* model_;
  Vec3 origin_;
  Vec3 x_{1, 0, 0}, y_{0, 1, 0}, z_{0, 0, 1};
};

/// The model that `build(ground, arguments...)` makes.
template <typename Build, typename... Arguments>
Model sculpt(Build build, Arguments... arguments) {
  Model model;
  build(Spot(model), arguments...);
  return model;
}

}  // namespace content::art
