#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace engine {

template <class T>
concept Number = std::is_arithmetic_v<T>;

/// y points up. Made from any two numbers.
struct Point {
  float x = 0;
  float y = 0;

  constexpr Point() = default;
  constexpr Point(Number auto atX, Number auto atY) : x(static_cast<float>(atX)), y(static_cast<float>(atY)) {}

  float length() const { return std::sqrt(x * x + y * y); }

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator-(Point a) { return {-a.x, -a.y}; }
  friend constexpr Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
  friend constexpr Point operator/(Point a, float divisor) { return {a.x / divisor, a.y / divisor}; }
  constexpr Point& operator+=(Point other) { return *this = *this + other; }
  constexpr Point& operator-=(Point other) { return *this = *this - other; }
};

inline float distance(Point a, Point b) { return (a - b).length(); }

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(Number auto w, Number auto h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

  constexpr Point center() const { return {width / 2, height / 2}; }

  friend constexpr bool operator==(Size, Size) = default;
  friend constexpr Size operator*(Size size, float factor) { return {size.width * factor, size.height * factor}; }
};

/// Its edges belong to it.
struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Point at, Size extent) : origin(at), size(extent) {}
  constexpr Rect(Number auto x, Number auto y, Number auto w, Number auto h) : origin(x, y), size(w, h) {}

  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr Point center() const { return origin + size.center(); }
  constexpr bool isEmpty() const { return !(size.width > 0 && size.height > 0); }

  constexpr bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  constexpr bool intersects(const Rect& other) const {
    return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
  }
  /// Empty when the two do not meet.
  constexpr Rect intersection(const Rect& other) const {
    const float x = std::max(minX(), other.minX());
    const float y = std::max(minY(), other.minY());
    return {x, y, std::max(0.0f, std::min(maxX(), other.maxX()) - x),
            std::max(0.0f, std::min(maxY(), other.maxY()) - y)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// The affine map (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The smallest upright rectangle around the mapped one.
  Rect apply(const Rect& rect) const;
  /// A map that flattens the plane has no inverse; the result then yields no number, and so lies in no rectangle.
  Transform inverse() const;

  /// `inner` first, then `outer`.
  friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
    const Point shift = outer.apply(Point(inner.tx, inner.ty));
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            shift.x,
            shift.y};
  }
};

struct Color3 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  friend constexpr bool operator==(Color3, Color3) = default;
};

inline constexpr Color3 kWhite{255, 255, 255};
inline constexpr Color3 kBlack{0, 0, 0};
inline constexpr Color3 kRed{255, 0, 0};
inline constexpr Color3 kGreen{0, 255, 0};
inline constexpr Color3 kGray{128, 128, 128};
inline constexpr std::uint8_t kOpaque = 255;

}  // namespace engine
