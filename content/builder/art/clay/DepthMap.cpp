/*
 * Projects triangles onto a grid and keeps, for each sample, the depth and number of the nearest
 * one. The constructor works out once how far a step of one column, one row or one unit of depth
 * moves through the model. `draw` turns corners into grid positions and hands each triangle to
 * `fill`, which replaces a sample only by a nearer one.
 */
#include "builder/art/clay/DepthMap.h"

#include "builder/art/Noise.h"

namespace content::art {
namespace {

int ceilOf(double value) { return -floorOf(-value); }

}  // namespace

// Inverts the projection by Cramer's rule. The axes may have any length or slant but must not lie
// in one plane, or the divisor is 0.
Vec3 Projection::back(Vec3 projected) const {
  return (down.cross(nearer) * projected.x + nearer.cross(right) * projected.y + right.cross(down) * projected.z) *
         (1 / right.cross(down).dot(nearer));
}

Box Projection::bounds(const Model& model, int margin) const {
  if (model.empty()) return {0, 0, 1, 1};
  Vec3 least = (*this)(model.front().corners[0].position), most = least;
  for (const Triangle& triangle : model) {
    for (const Vertex& corner : triangle.corners) {
      const Vec3 point = (*this)(corner.position);
      least = {std::min(least.x, point.x), std::min(least.y, point.y)};
      most = {std::max(most.x, point.x), std::max(most.y, point.y)};
    }
  }
  const int left = floorOf(least.x) - margin, top = floorOf(least.y) - margin;
  return {left, top, ceilOf(most.x) + margin - left, ceilOf(most.y) + margin - top};
}

DepthMap::DepthMap(const Projection& projection, Box box)
    : projection_(projection),
      box_(box),
      origin_(projection.back(corner())),
      stepX_(projection.back({1, 0, 0})),
      stepY_(projection.back({0, 1, 0})),
      stepDepth_(projection.back({0, 0, 1})),
      samples_(static_cast<size_t>(box.width) * box.height) {}

void DepthMap::drawGround() {
  for (int y = 0; y < box_.height; ++y) {
    // Solves for the depth where z is 0, taking a row to stay level. It overwrites every sample,
    // so it must come before `draw`.
    const float depth = -(origin_.z + stepY_.z * y) / stepDepth_.z;
    std::fill_n(&samples_[y * box_.width], box_.width, Sample{depth, kNone});
  }
}

void DepthMap::draw(const Model& model, int firstNumber) {
  int number = firstNumber;
  for (const Triangle& triangle : model) {
    const auto& [a, b, c] = triangle.corners;
    // Triangles that `fill` skips use up a number too, so the number less `firstNumber` is the
    // index in the model.
    fill({locate(a.position), locate(b.position), locate(c.position)}, number++);
  }
}

void DepthMap::fill(std::array<Vec3, 3> corners, int number) {
  std::ranges::sort(corners, {}, &Vec3::y);
  const auto& [top, middle, bottom] = corners;
  const Vec3 plane = (middle - top).cross(bottom - top);
  if (std::abs(plane.z) < 1e-9) return;
  const double slopeX = -plane.x / plane.z, slopeY = -plane.y / plane.z;
  const auto edgeAt = [](const Vec3& from, const Vec3& to, int y) {
    return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
  };

  // Starts are included and ends left out, so triangles that share an edge neither overlap nor
  // leave a gap: edges at 2 and 5 cover 2, 3 and 4.
  for (int y = std::max(0, ceilOf(top.y)); y < bottom.y && y < box_.height; ++y) {
    const double one = edgeAt(top, bottom, y);
    const double other = y < middle.y ? edgeAt(top, middle, y) : edgeAt(middle, bottom, y);
    const int end = std::min(box_.width, ceilOf(std::max(one, other)));
    const double rowDepth = top.z + slopeY * (y - top.y) - slopeX * top.x;
    Sample* row = &samples_[y * box_.width];
    for (int x = std::max(0, ceilOf(std::min(one, other))); x < end; ++x) {
      const float depth = rowDepth + slopeX * x;
      if (depth > row[x].depth) row[x] = {depth, number};
    }
  }
}

}  // namespace content::art
