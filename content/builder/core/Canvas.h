#pragma once

#include <cairo.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "builder/core/Color.h"
#include "builder/core/Image.h"

namespace content {

struct Point {
  double x = 0, y = 0;

  Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  Point operator*(double factor) const { return {x * factor, y * factor}; }
};

/// The point at a distance from the origin, `degrees` clockwise from straight up.
Point polar(double distance, double degrees);

/// What a shape is filled or stroked with: a colour or a gradient.
class Brush {
 public:
  struct Stop {
    double at;
    Color color;
  };

  Brush(Color color);
  static Brush linear(Point from, Point to, std::initializer_list<Stop> stops);
  static Brush radial(Point centre, double radius, std::initializer_list<Stop> stops);
  static Brush vertical(double top, double bottom, Color above, Color below);

  cairo_pattern_t* pattern() const { return pattern_.get(); }

 private:
  Brush(cairo_pattern_t* pattern, std::initializer_list<Stop> stops);

  std::shared_ptr<cairo_pattern_t> pattern_;
};

/// Draws on an image, with y pointing down. A shape stays current until the next one:
///
///     canvas.circle({20, 20}, 16).fill(gold).stroke(brown, 2);
class Canvas {
 public:
  Canvas(int width, int height);
  explicit Canvas(Image image);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  Canvas& rect(double x, double y, double width, double height, double cornerRadius = 0);
  Canvas& circle(Point centre, double radius) { return ellipse(centre, radius, radius); }
  Canvas& ellipse(Point centre, double radiusX, double radiusY);
  Canvas& star(Point centre, double outerRadius, double innerRadius, int points = 5);
  Canvas& line(const std::vector<Point>& points);
  Canvas& polygon(const std::vector<Point>& corners);
  /// A shape in SVG's notation, of which the commands M, L, Q, C and Z are known: "M0 0 L8 0 Q8 8 0 8 Z".
  Canvas& path(std::string_view commands);

  Canvas& fill(const Brush& brush);
  /// With round ends and corners.
  Canvas& stroke(const Brush& brush, double width);
  /// Keeps all later drawing inside the shape, until the enclosing `save` ends.
  Canvas& clip();
  Canvas& draw(const Image& image, Point topLeft, double scale = 1, double opacity = 1);

  Canvas& translate(Point by);
  Canvas& rotate(double degreesClockwise);
  Canvas& scale(double x, double y);
  Canvas& scale(double factor) { return scale(factor, factor); }

  /// Transform and clip return to what they are now when the result dies.
  [[nodiscard]] std::unique_ptr<cairo_t, void (*)(cairo_t*)> save();

  const Image& image() const;
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  cairo_t* cairo() const { return cairo_; }

 private:
  Image image_;
  cairo_t* cairo_ = nullptr;
};

}  // namespace content
