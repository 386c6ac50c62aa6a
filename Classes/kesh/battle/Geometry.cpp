/*
 * Turns a way into an angle and tests lines for crossing, each test resting on the sign of one
 * cross product.
 */
#include "kesh/battle/Geometry.h"

namespace kesh {

float headingOf(engine::Point way) {
  constexpr float kDegreesPerRadian = 57.29578f;
  if (way.y == 0) return way.x > 0 ? 90 : -90;
  // The arctangent covers only upward ways, so a downward one gets half a turn more: (1, -1) gives
  // -45 + 180 = 135.
  return std::atan(way.x / way.y) * kDegreesPerRadian + (way.y < 0 ? 180.0f : 0.0f);
}

int PointAtLineLeftRight(engine::Point p, engine::Point a, engine::Point b) {
  const float side = (p.x - b.x) * (a.y - b.y) - (p.y - b.y) * (a.x - b.x);
  // A cross product between -1 and 1 counts as on the line, which makes IsTwoLineIntersect()
  // false.
  return (side >= 1) - (side <= -1);
}

bool IsTwoLineIntersect(engine::Point p1, engine::Point p2, engine::Point q1, engine::Point q2) {
  return PointAtLineLeftRight(p1, q1, q2) * PointAtLineLeftRight(p2, q1, q2) < 0 &&
         PointAtLineLeftRight(q1, p1, p2) * PointAtLineLeftRight(q2, p1, p2) < 0;
}

bool IsLineIntersectRect(engine::Point p1, engine::Point p2, const engine::Rect& rect) {
  const engine::Point middle = rect.center();
  return IsTwoLineIntersect(p1, p2, {middle.x, rect.minY()}, {middle.x, rect.maxY() + 1}) ||
         IsTwoLineIntersect(p1, p2, {rect.minX(), middle.y}, {rect.maxX() + 1, middle.y});
}

}  // namespace kesh
