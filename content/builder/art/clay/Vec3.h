#pragma once

#include <cmath>
#include <numbers>

namespace content::art {

/// A point of a model, in cells: x runs down the screen to the left, y down to the right, and z up.
struct Vec3 {
  double x = 0, y = 0, z = 0;

  Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
  Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
  Vec3 operator*(double factor) const { return {x * factor, y * factor, z * factor}; }

  double dot(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  Vec3 cross(Vec3 v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
  double length() const { return std::sqrt(dot(*this)); }
  Vec3 unit() const { return *this * (1 / (length() + 1e-12)); }
};

inline constexpr Vec3 kUp{0, 0, 1};

inline double sine(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }
inline double cosine(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }

}  // namespace content::art
