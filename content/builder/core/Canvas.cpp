/*
 * Draws shapes, gradients and images with Cairo straight into an image's pixels. A shape method
 * replaces the current path; `fill`, `stroke` and `clip` then use it without consuming it, which
 * is what lets the calls chain. Cairo remembers its first error and ignores later drawing, so its
 * state is not checked on the way: `image` reports it at the end and must be called to get
 * finished pixels.
 */
#include "builder/core/Canvas.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace content {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Copies nothing: the image must outlive the surface, and its pixels must not move. The width
// times 4 requires rows without padding.
Surface surfaceOver(const Image& image) {
  // Cairo has no type for a surface that it only reads.
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data()));
  return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4),
          cairo_surface_destroy};
}

void curveTo(cairo_t* cairo, Point first, Point second, Point end) {
  cairo_curve_to(cairo, first.x, first.y, second.x, second.y, end.x, end.y);
}

}  // namespace

Point polar(double distance, double degrees) {
  return {distance * std::sin(degrees * kRadiansPerDegree), -distance * std::cos(degrees * kRadiansPerDegree)};
}

Brush::Brush(Color color) : Brush(cairo_pattern_create_rgba(color.r, color.g, color.b, color.a), {}) {}

Brush::Brush(cairo_pattern_t* pattern, std::initializer_list<Stop> stops) : pattern_(pattern, cairo_pattern_destroy) {
  for (const auto& [at, color] : stops)
    cairo_pattern_add_color_stop_rgba(pattern, at, color.r, color.g, color.b, color.a);
}

Brush Brush::linear(Point from, Point to, std::initializer_list<Stop> stops) {
  return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops};
}

Brush Brush::radial(Point centre, double radius, std::initializer_list<Stop> stops) {
  return {cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius), stops};
}

Brush Brush::vertical(double top, double bottom, Color above, Color below) {
  // x does not matter, since the colours change along y alone; beyond both ends the nearest stop's
  // colour goes on.
  return linear({0, top}, {0, bottom}, {{0, above}, {1, below}});
}

Canvas::Canvas(int width, int height) : Canvas(Image(width, height)) {}

// `image_` is declared before `cairo_` and so is filled first. The context holds its own reference
// to the surface, so the temporary one may go.
Canvas::Canvas(Image image) : image_(std::move(image)), cairo_(cairo_create(surfaceOver(image_).get())) {
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() { cairo_destroy(cairo_); }

Canvas& Canvas::rect(double x, double y, double width, double height, double cornerRadius) {
  const double r = cornerRadius;
  // Angles grow clockwise here as y points down, so the quarter arcs start at the bottom right;
  // Cairo joins them with straight sides. A radius of half the width gives a round end.
  const Point centres[] = {
      {x + width - r, y + height - r}, {x + r, y + height - r}, {x + r, y + r}, {x + width - r, y + r}};
  cairo_new_path(cairo_);
  double angle = 0;
  for (const Point& centre : centres) {
    cairo_arc(cairo_, centre.x, centre.y, r, angle * kRadiansPerDegree, (angle + 90) * kRadiansPerDegree);
    angle += 90;
  }
  cairo_close_path(cairo_);
  return *this;
}

Canvas& Canvas::ellipse(Point centre, double radiusX, double radiusY) {
  cairo_new_path(cairo_);
  // The path is already empty, so a later `fill` draws nothing; scaling by 0 would put the context
  // in an error state.
  if (radiusX <= 0 || radiusY <= 0) return *this;
  // Undoes the scaling once the path is built, or strokes would be stretched with it.
  const auto saved = save();
  translate(centre).scale(radiusX, radiusY);
  cairo_arc(cairo_, 0, 0, 1, 0, 360 * kRadiansPerDegree);
  cairo_close_path(cairo_);
  return *this;
}

Canvas& Canvas::star(Point centre, double outerRadius, double innerRadius, int points) {
  std::vector<Point> corners;
  corners.reserve(2 * points);
  for (int i = 0; i < 2 * points; ++i) {
    corners.push_back(centre + polar(i % 2 == 0 ? outerRadius : innerRadius, 180.0 * i / points));
  }
  return polygon(corners);
}

Canvas& Canvas::line(const std::vector<Point>& points) {
  cairo_new_path(cairo_);
  // Without a current point, the first `cairo_line_to` acts as a move.
  for (const Point& point : points) cairo_line_to(cairo_, point.x, point.y);
  return *this;
}

Canvas& Canvas::polygon(const std::vector<Point>& corners) {
  cairo_close_path(line(corners).cairo_);
  return *this;
}

Canvas& Canvas::path(std::string_view commands) {
  std::istringstream text{std::string(commands)};
  const auto malformed = [commands] { return std::runtime_error("malformed path: " + std::string(commands)); };
  const auto next = [&] {
    Point point;
    if (!(text >> point.x >> point.y)) throw malformed();
    return point;
  };
  cairo_new_path(cairo_);
  // Each segment needs its own letter: a number where a command is due is malformed.
  for (char command = 0; text >> command;) {
    Point from;
    cairo_get_current_point(cairo_, &from.x, &from.y);
    if (command == 'M' || command == 'L') {
      const Point to = next();
      (command == 'M' ? cairo_move_to : cairo_line_to)(cairo_, to.x, to.y);
    } else if (command == 'Q') {
      const Point control = next(), to = next();
      // Cairo has cubic curves alone, so the controls go two thirds of the way to the quadratic
      // one: from (8, 0) by (8, 8) to (0, 8) gives (8, 5.33) and (5.33, 8).
      curveTo(cairo_, from + (control - from) * (2.0 / 3), to + (control - to) * (2.0 / 3), to);
    } else if (command == 'C') {
      const Point first = next(), second = next(), to = next();
      curveTo(cairo_, first, second, to);
    } else if (command == 'Z') {
      cairo_close_path(cairo_);
    } else {
      throw malformed();
    }
  }
  return *this;
}

Canvas& Canvas::fill(const Brush& brush) {
  cairo_set_source(cairo_, brush.pattern());
  cairo_fill_preserve(cairo_);
  return *this;
}

Canvas& Canvas::stroke(const Brush& brush, double width) {
  cairo_set_source(cairo_, brush.pattern());
  cairo_set_line_width(cairo_, width);
  cairo_stroke_preserve(cairo_);
  return *this;
}

Canvas& Canvas::clip() {
  cairo_clip_preserve(cairo_);
  return *this;
}

Canvas& Canvas::draw(const Image& image, Point topLeft, double factor, double opacity) {
  const Surface source = surfaceOver(image);
  // Declared after `source`, so it dies first: restoring drops Cairo's hold on a surface over
  // pixels the caller may free.
  const auto saved = save();
  translate(topLeft).scale(factor);
  cairo_set_source_surface(cairo_, source.get(), 0, 0);
  cairo_paint_with_alpha(cairo_, opacity);
  return *this;
}

Canvas& Canvas::translate(Point by) {
  cairo_translate(cairo_, by.x, by.y);
  return *this;
}

Canvas& Canvas::rotate(double degreesClockwise) {
  cairo_rotate(cairo_, degreesClockwise * kRadiansPerDegree);
  return *this;
}

Canvas& Canvas::scale(double x, double y) {
  cairo_scale(cairo_, x, y);
  return *this;
}

std::unique_ptr<cairo_t, void (*)(cairo_t*)> Canvas::save() {
  cairo_save(cairo_);
  // The pointer is borrowed: its deleter restores and does not destroy. Results must die in
  // reverse order of saving, and the path is not restored.
  return {cairo_, cairo_restore};
}

const Image& Canvas::image() const {
  if (const cairo_status_t status = cairo_status(cairo_); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
  }
  cairo_surface_flush(cairo_get_target(cairo_));
  return image_;
}

}  // namespace content
