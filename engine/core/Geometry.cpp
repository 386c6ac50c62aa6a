#include "engine/core/Geometry.h"

#include <limits>

namespace engine {

Rect Transform::apply(const Rect& rect) const {
  const Point corners[] = {apply(rect.origin), apply(Point(rect.maxX(), rect.minY())),
                           apply(Point(rect.maxX(), rect.maxY())), apply(Point(rect.minX(), rect.maxY()))};
  const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  return {left, bottom, right - left, top - bottom};
}

Transform Transform::inverse() const {
  const float determinant = a * d - b * c;
  const float k = determinant != 0 ? 1 / determinant : std::numeric_limits<float>::quiet_NaN();
  return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
