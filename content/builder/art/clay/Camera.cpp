/*
 * Turns a model of triangles into a shaded, outlined picture and adds its shadow. Camera::shoot()
 * makes an Exposure, which first draws subject and scenery into two depth maps, one seen by the
 * viewer and one seen from the sun. It then shades the picture pixel by pixel, asking the sun's
 * map what lies in shadow and the viewer's map where to put ink and where nearby parts block the
 * sky. Scenery takes part in both maps but is never painted. A Picture keeps its offset from the
 * ground's origin, so that layers made separately can be joined.
 */
#include "builder/art/clay/Camera.h"

#include <optional>

#include "builder/art/Noise.h"
#include "builder/art/Palette.h"

namespace content::art {
namespace {

// Nine samples per pixel. The halo in develop() takes the middle one as + 1, which holds for a
// value of 3.
constexpr int kSamplesPerSide = 3;
// In pixels; also the margin that a glowing subject gets, so that its halo is not cut off.
constexpr int kGlowRadius = 8;
// The sun is warm and the sky cool, so shaded sides turn bluish.
constexpr Vec3 kSunlight{0.52, 0.47, 0.31};
constexpr Vec3 kSkylight{0.68, 0.66, 0.74};

Vec3 toVec(Color color) { return {color.r, color.g, color.b}; }

Color toColor(Vec3 rgb, double alpha) {
  return {static_cast<float>(rgb.x), static_cast<float>(rgb.y), static_cast<float>(rgb.z), static_cast<float>(alpha)};
}

Projection seenFromSun(const Camera& camera) {
  // The sun must not stand straight overhead, or the cross product is zero and has no direction.
  // Depth runs towards the sun, so a greater value is nearer to it.
  const Vec3 right = camera.sun.cross(kUp).unit();
  return Projection{right, camera.sun.cross(right), camera.sun}.magnified(camera.scale);
}

Vertex interpolate(const Triangle& triangle, Vec3 point) {
  const auto& [a, b, c] = triangle.corners;
  const Vec3 ab = b.position - a.position, ac = c.position - a.position, offset = point - a.position;
  const Vec3 area = ab.cross(ac);
  // Weights of b and c, each the share of the triangle's area on the far side from that corner; a
  // gets the rest. The middle of a triangle gives a third for each. A triangle without area would
  // divide by zero.
  const double towardB = offset.cross(ac).dot(area) / area.dot(area);
  const double towardC = ab.cross(offset).dot(area) / area.dot(area);
  const auto blend = [=](auto atA, auto atB, auto atC) { return atA + (atB - atA) * towardB + (atC - atA) * towardC; };
  return {point, blend(a.normal, b.normal, c.normal).unit(), blend(a.u, b.u, c.u), blend(a.v, b.v, c.v)};
}

/// The making of one picture.
class Exposure {
 public:
  // Members are initialised in the order they are declared, and that order counts: box_ needs
  // glows_, and view_ needs box_. The plain margin of 3 pixels leaves room for the ink, which
  // reaches at most 6 samples, or 2 pixels.
  Exposure(const Camera& camera, const Model& subject, const Model& scenery)
      : camera_(camera),
        subject_(subject),
        glows_(std::ranges::any_of(subject, [](const Triangle& face) { return face.paint.finish == Finish::Glow; })),
        box_(camera.projection().bounds(subject, glows_ ? kGlowRadius : 3)),
        view_(camera.projection().magnified(kSamplesPerSide),
              {box_.x * kSamplesPerSide, box_.y * kSamplesPerSide, box_.width * kSamplesPerSide,
               box_.height * kSamplesPerSide}),
        sunView_(seenFromSun(camera), seenFromSun(camera).bounds(subject, 4)),
        toEye_(camera.projection().back({0, 0, 1}).unit()),
        inkWidth_(camera.scale > 60 ? 6 : 5) {
    view_.drawGround();
    for (DepthMap* map : {&view_, &sunView_}) {
      map->draw(subject);
      // Scenery is numbered from the end of the subject, which is how faceOf() tells the two
      // apart.
      map->draw(scenery, std::ssize(subject));
    }
  }

  Picture develop() const {
    Image image(box_.width, box_.height), halo(box_.width, box_.height);
    for (int y = 0; y < box_.height; ++y) {
      for (int x = 0; x < box_.width; ++x) {
        image.set(x, y, pixel(x * kSamplesPerSide, y * kSamplesPerSide));
        const Triangle* face = faceAt(x * kSamplesPerSide + 1, y * kSamplesPerSide + 1);
        if (face && face->paint.finish == Finish::Glow) halo.set(x, y, face->paint.color);
      }
    }
    // The halo is laid on after shading, so its light spills over neighbouring parts and past the
    // outline.
    if (glows_) image = Canvas(image).draw(halo.blurred(kGlowRadius), {}, 1, 0.55).image();
    return {image, box_.x, box_.y};
  }

 private:
  const Triangle* faceOf(const DepthMap::Sample& sample) const {
    // Null for empty samples, whose index is negative, and for scenery, so callers treat both as
    // nothing to paint.
    return sample.triangle >= 0 && sample.triangle < std::ssize(subject_) ? &subject_[sample.triangle] : nullptr;
  }
  const Triangle* faceAt(int x, int y) const { return faceOf(view_.at(x, y)); }

  // Colours are summed by weight and divided by the cover, so a half empty pixel does not turn
  // dark. With three plain samples, three of outline and three empty, the cover is 3 + 3 * 0.8 =
  // 5.4 and the alpha 5.4 / 9 = 0.6.
  Color pixel(int left, int top) const {
    constexpr double kOutlineOpacity = 0.8, kContourShare = 0.55;
    Vec3 sum, lit;
    double cover = 0;
    const Triangle* litFace = nullptr;
    for (int y = top; y < top + kSamplesPerSide; ++y) {
      for (int x = left; x < left + kSamplesPerSide; ++x) {
        const Triangle* face = faceAt(x, y);
        const bool inked = liesBehindEdge(x, y);
        if (face) {
          // Light changes little across one face inside one pixel.
          if (face != litFace) lit = light(*face, x, y);
          litFace = face;
          // On the subject itself ink is only mixed in by 55 percent, which makes inner contours
          // softer than the outer outline.
          sum = sum + (inked ? lit + (toVec(kInk) - lit) * kContourShare : lit);
          cover += 1;
        } else if (inked) {
          sum = sum + toVec(kInk) * kOutlineOpacity;
          cover += kOutlineOpacity;
        }
      }
    }
    return cover == 0 ? Color{} : toColor(sum * (1 / cover), cover / (kSamplesPerSide * kSamplesPerSide));
  }

  /// Whether a part of the subject ends just beside the sample, in front of it.
  bool liesBehindEdge(int x, int y) const {
    // Greater depth is nearer to the eye. Ink falls on the farther side of an edge, so the outline
    // grows outwards and does not eat into the part in front.
    constexpr float kStep = 0.22f;
    const DepthMap::Sample& here = view_.at(x, y);
    const auto standsOut = [&](const DepthMap::Sample& beside, const DepthMap::Sample& opposite) {
      if (beside.triangle == here.triangle) return false;
      const Triangle* face = faceOf(beside);
      if (!face || face->paint.finish == Finish::Glow) return false;
      // A steep slope comes as near on one side as it falls away on the other.
      const float slope = std::clamp(here.depth - opposite.depth, 0.0f, kStep);
      // Say the neighbour is 0.25 nearer. If the opposite side is level, that beats 0.22 and is an
      // edge; if it falls away by 0.2, the limit is 0.42 and the slope stays clean.
      return here.triangle == DepthMap::kNone || beside.depth - here.depth > kStep + slope;
    };
    const DepthMap::Sample &left = view_.at(x - inkWidth_, y), &right = view_.at(x + inkWidth_, y);
    const DepthMap::Sample &above = view_.at(x, y - inkWidth_), &below = view_.at(x, y + inkWidth_);
    return standsOut(left, right) || standsOut(right, left) || standsOut(above, below) || standsOut(below, above);
  }

  Vec3 light(const Triangle& face, int x, int y) const {
    Vertex point = interpolate(face, view_.pointAt(x, y));
    // A flat face may be seen from either side, so its normal is turned to the eye. Rounded faces
    // keep theirs.
    if (face.flat && point.normal.dot(toEye_) < 0) point.normal = point.normal * -1;
    const Color paint = face.paint.colorAt(point.u, point.v);
    const double facingEye = std::max(0.0, point.normal.dot(toEye_));
    // Glowing paint skips sun, sky and shadow and only gets lighter where it faces the eye.
    if (face.paint.finish == Finish::Glow) return toVec(paint.lighter(0.5 * facingEye * facingEye * facingEye));

    const double facingSun = point.normal.dot(camera_.sun);
    // The root lifts slanting light: 0.4 towards the sun gives 0.6 and not 0.4. The ramp fades the
    // light out near the edge of the shaded side, and faces turned away skip the shadow lookup.
    const double sun = facingSun > 0 ? std::sqrt(facingSun * 0.9) * ramp(0, 0.25, facingSun) * sunShare(point) : 0;
    const double sky = (0.92 + 0.06 * point.normal.z + 0.08 * point.normal.y) * openness(point, x, y);
    const Vec3 falling = kSunlight * sun + kSkylight * sky;
    const Vec3 matt{paint.r * falling.x, paint.g * falling.y, paint.b * falling.z};
    // This relies on the order of Finish: whatever comes before Gloss is matt, and the rest gets a
    // highlight.
    if (face.paint.finish < Finish::Gloss) return matt;

    const double mirror = point.normal.dot((camera_.sun + toEye_).unit());
    const double sheen = face.paint.finish == Finish::Metal ? 0.2 * ramp(0.7, 1, mirror) : 0;
    // Even in full shadow 30 percent of the highlight remains, so metal and gems do not go dull.
    return matt + Vec3{1, 0.97, 0.85} * ((sheen + 0.3 * ramp(0.955, 0.98, mirror)) * (0.3 + 0.7 * sun));
  }

  double sunShare(const Vertex& point) const {
    // The point is moved 2.5 pixels out along its normal. Without this, and the 0.05 below, a lit
    // face would cast specks of shadow on itself.
    const Vec3 seen = sunView_.locate(point.position + point.normal * (2.5 / camera_.scale));
    const int column = floorOf(seen.x + 0.5), row = floorOf(seen.y + 0.5);
    double share = 0;
    for (int y = row - 1; y <= row + 1; ++y) {
      for (int x = column - 1; x <= column + 1; ++x) share += sunView_.at(x, y).depth < seen.z + 0.05;
    }
    // The mean of nine neighbours softens the edge: with six of them lit the share is 0.67.
    return share / 9;
  }

  /// The share of the sky that nothing close by keeps from the point.
  double openness(const Vertex& point, int x, int y) const {
    // Offsets in cells, spread unevenly around the point.
    static constexpr Point kProbes[] = {{0.1, 0.05},  {-0.08, 0.14}, {-0.18, -0.1},  {0.1, -0.24}, {0.3, 0.08},
                                        {0.04, 0.36}, {-0.38, 0.14}, {-0.14, -0.44}, {0.42, -0.28}};
    const double reach = camera_.scale * kSamplesPerSide;
    double covered = 0;
    for (const Point& probe : kProbes) {
      const Vec3 offset = view_.pointAt(x + probe.x * reach, y + probe.y * reach) - point.position;
      const double distance = offset.length() + 0.02;
      // A probe counts by how far it rises above the surface, and fades to nothing at 1.6. The
      // added 0.02 prevents a division by zero. Nine probes at their strongest take away 9 * 0.85
      // * 0.12 = 0.92, so the result stays above zero.
      covered += std::max(0.0, offset.dot(point.normal) / distance - 0.15) * std::max(0.0, 1 - distance / 1.6);
    }
    return 1 - covered * 0.12;
  }

  // Only references are kept, so camera and subject must outlive the Exposure.
  const Camera& camera_;
  const Model& subject_;
  bool glows_;
  Box box_;
  DepthMap view_, sunView_;
  Vec3 toEye_;
  int inkWidth_;  ///< In samples.
};

/// The model pressed flat along `lean`, which is how far the top of a pole one cell high comes to lie from its foot.
Picture flattened(const Camera& camera, const Model& model, Vec3 lean, double blurCells, float opacity) {
  Projection projection = camera.projection();
  // Height now moves a point sideways by the lean instead of up the screen. A lean of zero drops
  // everything straight down onto its own footprint.
  projection.right.z = projection.right.dot(lean);
  projection.down.z = projection.down.dot(lean);
  // Depth becomes height above the ground, so the test for depth >= 0 below picks whatever the
  // model covers.
  projection.nearer = kUp;
  const int blur = std::max(2, static_cast<int>(blurCells * camera.scale));
  // The margin exceeds the blur so that the soft edge fits into the picture.
  const Box box = projection.bounds(model, blur + 1);
  DepthMap cover(projection, box);
  cover.draw(model);
  Image image(box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      if (cover.at(x, y).depth >= 0) image.set(x, y, kShade.withAlpha(opacity));
    }
  }
  return {image.blurred(blur), box.x, box.y};
}

}  // namespace

void Picture::drawOn(Canvas& canvas, Point origin, double scale) const {
  // The origin is where the ground's origin falls on the canvas, not the picture's corner.
  canvas.draw(image, {origin.x + left * scale, origin.y + top * scale}, scale);
}

Picture Picture::over(const Picture& below) const {
  // The result covers both pictures. With lefts of -5 and -8, x becomes -8 and the first picture
  // is drawn 3 pixels in.
  const int x = std::min(left, below.left), y = std::min(top, below.top);
  Canvas canvas(std::max(left + image.width, below.left + below.image.width) - x,
                std::max(top + image.height, below.top + below.image.height) - y);
  for (const Picture* layer : {&below, this}) layer->drawOn(canvas, {-1.0 * x, -1.0 * y});
  return {canvas.image(), x, y};
}

Projection Camera::projection() const {
  // The viewer stands towards positive x and y. Only heights are stretched, so plots keep their
  // shape. At a pitch of 90 degrees the view is straight down and height no longer moves a point
  // on the screen.
  const Vec3 right = Vec3{-1, 1, 0}.unit(), front = Vec3{1, 1, 0}.unit(), height = kUp * stretch;
  return Projection{right, front * sine(pitch) - height * cosine(pitch), front * cosine(pitch) + height * sine(pitch)}
      .magnified(scale);
}

Picture Camera::shoot(const Model& subject, const Model& scenery) const {
  return Exposure(*this, subject, scenery).develop();
}

Picture Camera::shadow(const Model& model) const {
  // Shorter than the sun would make them, so that a tower does not darken its neighbours' plots.
  const Vec3 lean = Vec3{sun.x, sun.y, 0} * (-0.7 / sun.z);
  // Two layers: a leaning shadow of 70 percent of its true length, and under it a wider, softer
  // one directly below the model that ties it to the ground. The sun must stand above the horizon,
  // as the lean divides by its height.
  return flattened(*this, model, lean, 0.13, 0.3f).over(flattened(*this, model, {}, 0.3, 0.28f));
}

Image Camera::fit(const Model& subject, int width, int height) const {
  constexpr double kBorder = 12;
  const Box bounds = projection().bounds(subject, 0);
  // The smaller of the two ratios makes the model fit both ways. The border leaves 6 pixels on
  // each side for ink and glow, which the bounds do not count.
  const Image whole =
      zoomed(std::min((width - kBorder) / bounds.width, (height - kBorder) / bounds.height)).shoot(subject).image;
  const Image visible = whole.cropped(whole.visibleBox());
  // Centred by what is visible, on whole pixels, so that the finished image is not resampled and
  // blurred.
  return Canvas(width, height)
      .draw(visible, {std::floor((width - visible.width) / 2.0), std::floor((height - visible.height) / 2.0)})
      .image();
}

}  // namespace content::art
