/*
 * Turns solids into triangles appended to one model that the spots share by pointer, so the model
 * must outlive them. A spot is a small value: moving, turning or scaling returns a changed copy
 * and leaves the old one usable. Flat-sided solids are described as rings of points, which `loft`
 * joins through `facet`; round ones go through `lathe`, which computes smooth normals and pushes
 * its triangles itself. Both map local points through the spot's axes, so scale and mirroring
 * carry into the geometry.
 */
#include "builder/art/clay/Model.h"

#include <algorithm>

#include "builder/art/Noise.h"

namespace content::art {
namespace {

/// Edges are bevelled, so that they catch the light.
constexpr double kBevel = 0.07;

// Eight points, counterclockwise from above, with the corners cut off. The count and the starting
// point are fixed, so that `loft` can join two such rings point by point.
std::vector<Vec3> bevelledRectangle(double halfX, double halfY, double bevel, double z) {
  const double x = halfX - bevel, y = halfY - bevel;
  return {{halfX, -y, z}, {halfX, y, z},   {x, halfY, z},   {-x, halfY, z},
          {-halfX, y, z}, {-halfX, -y, z}, {-x, -halfY, z}, {x, -halfY, z}};
}

std::vector<Point> arc(Point centre, double radiusX, double radiusY, double from, double to, int steps) {
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double angle = from + (to - from) * i / steps;
    points.push_back({centre.x + radiusX * cosine(angle), centre.y + radiusY * sine(angle)});
  }
  return points;
}

/// The normal, as (outward, 0, up), of a profile's segment where it meets a neighbour; a gentle bend is smoothed over.
Vec3 profileNormal(const std::vector<Point>& profile, int segment, int neighbour) {
  const auto normalOf = [&profile](int index) {
    const Point along = profile[index + 1] - profile[index];
    return Vec3{along.y, 0, -along.x}.unit();
  };
  const Vec3 own = normalOf(segment);
  if (neighbour < 0 || neighbour + 1 >= std::ssize(profile)) return own;
  // Bends of less than 42 degrees share an averaged normal and look round; sharper ones stay
  // crisp. The bevel of a cylinder turns by 45 degrees, so it keeps its edges, while the 15-degree
  // steps of a dome vanish.
  return own.dot(normalOf(neighbour)) > cosine(42) ? (own + normalOf(neighbour)).unit() : own;
}

}  // namespace

Spot Spot::at(double x, double y, double z) const {
  Spot moved = *this;
  moved.origin_ = place({x, y, z});
  return moved;
}

// The new axes are given in the spot's own coordinates, so turns and scales build on those made
// before: a pitch after a turn leans toward the new heading.
Spot Spot::withAxes(Vec3 x, Vec3 y, Vec3 z) const {
  Spot changed = *this;
  changed.x_ = direction(x);
  changed.y_ = direction(y);
  changed.z_ = direction(z);
  return changed;
}

Spot Spot::turned(double degrees) const {
  return withAxes({cosine(degrees), sine(degrees), 0}, {-sine(degrees), cosine(degrees), 0}, kUp);
}

Spot Spot::pitched(double degrees) const {
  return withAxes({cosine(degrees), 0, -sine(degrees)}, {0, 1, 0}, {sine(degrees), 0, cosine(degrees)});
}

Spot Spot::rolled(double degrees) const {
  return withAxes({1, 0, 0}, {0, cosine(degrees), sine(degrees)}, {0, -sine(degrees), cosine(degrees)});
}

Spot Spot::scaled(double x, double y, double z) const { return withAxes({x, 0, 0}, {0, y, 0}, {0, 0, z}); }

std::vector<Spot> Spot::around(int count, double radius, double firstAngle) const {
  std::vector<Spot> spots;
  spots.reserve(count);
  for (int i = 0; i < count; ++i) spots.push_back(turned(firstAngle + 360.0 * i / count).at(radius, 0));
  return spots;
}

// Normals need the inverse transpose of the axes to stay perpendicular to a surface that is scaled
// unevenly. Dividing by the handedness, which is negative for mirrored axes, keeps them pointing
// outward. No axis may be scaled to 0.
Vec3 Spot::normal(Vec3 local) const {
  const double handedness = x_.cross(y_).dot(z_);
  return ((y_.cross(z_) * local.x + z_.cross(x_) * local.y + x_.cross(y_) * local.z) * (1 / handedness)).unit();
}

void Spot::facet(Vec3 a, Vec3 b, Vec3 c, Paint paint) const {
  const Vec3 area = direction(b - a).cross(direction(c - a));
  // Rings that shrink to a point, such as the tip of a cone with sides, give triangles without
  // area, which have no normal.
  if (area.length() < 1e-7) return;
  const Vec3 facing = area.unit();
  // The pattern runs along a level direction and up the slope. On a nearly horizontal face the
  // cross product with `kUp` would vanish, so the y axis stands in.
  const Vec3 level = std::abs(facing.z) > 0.999 ? Vec3{0, 1, 0} : kUp.cross(facing).unit();
  Vec3 slope = facing.cross(level);
  if (slope.z < 0) slope = slope * -1;
  const auto vertex = [&](Vec3 local) {
    const Vec3 position = place(local);
    return Vertex{position, facing, position.dot(level), position.dot(slope)};
  };
  model_->push_back({{vertex(a), vertex(b), vertex(c)}, paint, true});
}

// Each ring needs as many points as the first, since point i is joined to point i of the next. The
// ends are closed by fans around the mean of their points, so each end must be wholly visible from
// there.
void Spot::loft(const std::vector<std::vector<Vec3>>& rings, Paint paint) const {
  const size_t count = rings.front().size();
  for (size_t level = 1; level < rings.size(); ++level) {
    const std::vector<Vec3>&below = rings[level - 1], &above = rings[level];
    for (size_t i = 0; i < count; ++i) {
      const size_t next = (i + 1) % count;
      facet(below[i], below[next], above[next], paint);
      facet(below[i], above[next], above[i], paint);
    }
  }
  for (const std::vector<Vec3>* end : {&rings.front(), &rings.back()}) {
    Vec3 middle;
    for (const Vec3& point : *end) middle = middle + point * (1.0 / count);
    for (size_t i = 0; i < count; ++i) facet(middle, (*end)[i], (*end)[(i + 1) % count], paint);
  }
}

Spot Spot::frustum(double x, double y, double height, double taper, Paint paint) const {
  const double topX = x * taper / 2, topY = y * taper / 2;
  // The top ring is drawn in by the bevel twice, once for the inset and once for the cut corner. A
  // third of the half-width at most therefore leaves some top: a post 0.12 wide gets a bevel of
  // 0.02.
  const double bevel = std::min({kBevel, topX / 3, topY / 3, height / 3});
  loft({bevelledRectangle(x / 2, y / 2, bevel, 0), bevelledRectangle(topX, topY, bevel, height - bevel),
        bevelledRectangle(topX - bevel, topY - bevel, bevel, height)},
       paint);
  return up(height);
}

void Spot::plate(const std::vector<Point>& outline, double thickness, Paint paint) const {
  std::vector<std::vector<Vec3>> faces(2);
  for (const Point& corner : outline) {
    faces[0].push_back({-thickness / 2, corner.x, corner.y});
    faces[1].push_back({thickness / 2, corner.x, corner.y});
  }
  loft(faces, paint);
}

Spot Spot::lathe(const std::vector<Point>& profile, Paint paint, int sides) const {
  const Spot top = up(profile.back().y);
  if (sides > 0) {
    std::vector<std::vector<Vec3>> rings;
    for (const auto& [radius, z] : profile) {
      std::vector<Vec3>& ring = rings.emplace_back();
      for (int i = 0; i < sides; ++i) {
        // The half step turns a face rather than an edge to the front. The radius reaches the
        // corners: four sides of radius 1 have corners at 45, 135, 225 and 315 degrees, and faces
        // only 0.71 from the axis.
        const double angle = 360 * (i + 0.5) / sides;
        ring.push_back({radius * cosine(angle), radius * sine(angle), z});
      }
    }
    loft(rings, paint);
    return top;
  }

  // The size in the finished model, with the spot's scale along x, decides how finely the circle
  // is cut.
  const double girth = std::ranges::max(profile, {}, &Point::x).x * x_.length();
  const int slices = girth > 1 ? 32 : girth > 0.25 ? 20 : 10;
  // Length along the profile so far, so that the pattern runs on across bends.
  double climbed = 0;
  for (int segment = 0; segment + 1 < std::ssize(profile); ++segment) {
    const Point low = profile[segment], high = profile[segment + 1];
    const double rise = direction({high.x - low.x, 0, high.y - low.y}).length();
    const Vec3 lowNormal = profileNormal(profile, segment, segment - 1);
    const Vec3 highNormal = profileNormal(profile, segment, segment + 1);
    const auto vertex = [&](int slice, Point point, Vec3 facing, double v) {
      // The pattern's seam lies at the back.
      const double turn = static_cast<double>(slice) / slices;
      const double c = cosine(225 + 360 * turn), s = sine(225 + 360 * turn);
      return Vertex{place({point.x * c, point.x * s, point.y}), normal({facing.x * c, facing.x * s, facing.z}),
                    turn * girth * 2 * std::numbers::pi, v};
    };
    Vertex a = vertex(0, low, lowNormal, climbed), d = vertex(0, high, highNormal, climbed + rise);
    // The last slice is computed anew instead of reusing the first, so u reaches the full
    // circumference rather than jumping back to 0.
    for (int slice = 1; slice <= slices; ++slice) {
      const Vertex b = vertex(slice, low, lowNormal, climbed), c = vertex(slice, high, highNormal, climbed + rise);
      // Where the radius is 0, two corners coincide and one triangle of the pair is left out.
      if (low.x > 1e-6) model_->push_back({{a, b, c}, paint});
      if (high.x > 1e-6) model_->push_back({{a, c, d}, paint});
      a = b;
      d = c;
    }
    climbed += rise;
  }
  return top;
}

Spot Spot::cylinder(double radius, double height, Paint paint, int sides) const {
  return taper(radius, radius, height, paint, sides);
}

Spot Spot::taper(double footRadius, double topRadius, double height, Paint paint, int sides) const {
  const double bevel = std::min({kBevel, topRadius / 4, height / 3});
  return lathe({{0, 0}, {footRadius, 0}, {topRadius, height - bevel}, {topRadius - bevel, height}, {0, height}}, paint,
               sides);
}

Spot Spot::cone(double radius, double height, Paint paint, int sides) const {
  return lathe({{0, 0}, {radius, 0}, {0, height}}, paint, sides);
}

Spot Spot::tube(double outerRadius, double innerRadius, double height, Paint paint, int sides) const {
  lathe({{outerRadius, 0}, {outerRadius, height}, {innerRadius, height}, {innerRadius, 0}}, paint, sides);
  // The profile ends back at the foot, so the spot that `lathe` returns would lie at z = 0, not on
  // top.
  return up(height);
}

Spot Spot::dome(double radius, double height, Paint paint) const {
  return lathe(arc({}, radius, height, 0, 90, 6), paint);
}

void Spot::ball(double radius, Paint paint) const {
  // Steps of 15 or 30 degrees, both gentle enough for `profileNormal` to smooth.
  lathe(arc({}, radius, radius, -90, 90, radius * x_.length() > 0.25 ? 12 : 6), paint);
}

void Spot::ring(double radius, double thickness, Paint paint) const {
  // The profile is a full circle that starts and ends on the inner side, where the unsmoothed seam
  // shows least. Its nine steps of 40 degrees stay just below the limit for smoothing.
  lathe(arc({radius, 0}, thickness, thickness, -180, 180, 9), paint);
}

void Spot::rock(double radius, int seed, Paint paint) const {
  constexpr int kSides = 7;
  Dice dice(seed);
  std::vector<std::vector<Vec3>> rings;
  for (const double latitude : {-50, -10, 28, 60}) {
    std::vector<Vec3>& ring = rings.emplace_back();
    for (int i = 0; i < kSides; ++i) {
      // The shift is at most half a step, so the points keep their order around the ring.
      const double angle = 360 * (i + dice.roll(0, 0.5)) / kSides + seed * 40;
      const Vec3 outward{cosine(angle) * cosine(latitude), sine(angle) * cosine(latitude), sine(latitude)};
      ring.push_back(outward * (radius * dice.roll(0.9, 1.12)));
    }
  }
  loft(rings, paint);
}

void Spot::rod(Vec3 from, Vec3 to, double radius, Paint paint) const {
  const Vec3 along = (to - from).unit();
  // Any direction not parallel to the rod will do to find one across it; near the vertical, `kUp`
  // is too close to parallel. The two ends must differ.
  const Vec3 across = along.cross(std::abs(along.z) > 0.9 ? Vec3{1, 0, 0} : kUp).unit();
  at(from.x, from.y, from.z).withAxes(across, along.cross(across), along).cylinder(radius, (to - from).length(), paint);
}

}  // namespace content::art
