#pragma once

#include <cmath>

#include "engine/core/Geometry.h"
#include "kesh/world/Grid.h"

namespace kesh {

constexpr int squaredDistance(Cell a, Cell b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
inline float distanceBetween(Cell a, Cell b) { return std::sqrt(static_cast<float>(squaredDistance(a, b))); }
/// Rounded down.
inline int wholeDistance(Cell a, Cell b) { return static_cast<int>(distanceBetween(a, b)); }

/// One cell in the direction of each coordinate.
constexpr Cell signOf(Cell way) { return {(way.x > 0) - (way.x < 0), (way.y > 0) - (way.y < 0)}; }

/// Cut to whole pixels.
inline engine::Point truncated(engine::Point point) { return {std::trunc(point.x), std::trunc(point.y)}; }

/// Clockwise degrees from straight up, from -90 (left) to just below 270. The way must not be zero.
float headingOf(engine::Point way);

/// The side of the line through a and b on which p lies: -1 or 1, or 0 when it is on it or very nearly so.
int PointAtLineLeftRight(engine::Point p, engine::Point a, engine::Point b);
/// Whether the two segments cross. Those that only touch do not.
bool IsTwoLineIntersect(engine::Point p1, engine::Point p2, engine::Point q1, engine::Point q2);
/// Whether the segment crosses one of the rectangle's two centre lines, each a cell longer at its far end.
bool IsLineIntersectRect(engine::Point p1, engine::Point p2, const engine::Rect& rect);

}  // namespace kesh
