/*
 * Paints the look that the frames have in common: the light, the ink line, glossy buttons, flat
 * plates and centred emblems. The functions hand back finished pictures and keep nothing between
 * calls, so they can be nested, usually with the outline applied before an emblem goes on top.
 */
#include "builder/kit/Kit.h"

#include <algorithm>
#include <cmath>

namespace content::kit {

Brush litFromAbove(Color color, double top, double bottom) {
  return Brush::linear({0, top}, {0, bottom}, {{0, lit(color, 0.42f)}, {0.5, color}, {1, shaded(color, 0.16f)}});
}

Image outlined(const Image& picture, double thickness) {
  Image silhouette(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    // Copying the alpha keeps the soft edges of the picture soft in the ink as well.
    for (int x = 0; x < picture.width; ++x) silhouette.set(x, y, kInk.withAlpha(picture.get(x, y).a));
  }
  Canvas canvas(picture.width, picture.height);
  const double reach = std::max(thickness - 0.4, 0.5);
  for (int degrees = 0; degrees < 360; degrees += 20) {
    // Eighteen shifted copies of the silhouette make the line. For a thickness of 2 they reach 1.6
    // up and sideways and 1.6 * 1.7 = 2.72 down; whatever passes the picture's edge is cut off.
    const Point offset = polar(reach, degrees);
    canvas.draw(silhouette, {offset.x, offset.y > 0 ? offset.y * 1.7 : offset.y});
  }
  return canvas.draw(picture, {}).image();
}

Image button(Color color, Press press, int width, int height, double radius) {
  const bool down = press == Press::Down;
  const Color face = down ? shaded(color, 0.14f) : color;
  const double top = down ? 4 : 2;
  const double faceHeight = height - 11;
  Canvas canvas(width, height);
  canvas.rect(1, 4, width - 2, height - 4, radius).fill(kInk.withAlpha(0.3f));
  // The bottom edges of this layer and the next do not depend on the press. Only the face moves
  // down by 2, so at the default height the lip under it shrinks from 5 to 3.
  canvas.rect(0, top - 2, width, height - top, radius).fill(shaded(color, 0.8f));
  canvas.rect(2, top, width - 4, height - top - 4, radius - 2).fill(shaded(color, 0.42f));
  // The clip stays on for the bright edge and the gloss, which must not spill over the lip.
  canvas.rect(2, top, width - 4, faceHeight, radius - 2).fill(litFromAbove(face, top - 4, top + faceHeight + 6)).clip();
  canvas.rect(3, top + 1, width - 6, faceHeight - 2, radius - 3)
      .stroke(Brush::vertical(top, top + faceHeight, kWhite.withAlpha(0.7f), lit(face, 0.5f).withAlpha(0.25f)), 2);
  // The second limit is half the gloss's height, so the corners also fit on small round buttons.
  canvas.rect(6, top + 3, width - 12, faceHeight * 0.44, std::min(radius - 6, faceHeight * 0.22))
      .fill(Brush::vertical(top, top + faceHeight / 2, kWhite.withAlpha(0.34f), kWhite.withAlpha(0.08f)));
  return canvas.image();
}

Image plate(Color face, Color edge, int size, double radius) {
  Canvas canvas(size, size);
  canvas.rect(0, 0, size, size, radius).fill(edge);
  // Leaves 2 of the edge visible at the top and sides and 4 at the bottom.
  canvas.rect(2, 2, size - 4, size - 6, radius - 2).fill(Brush::vertical(0, size, lit(face, 0.35f), face));
  canvas.rect(3, 3, size - 6, size - 8, radius - 3)
      .stroke(Brush::vertical(0, size, kWhite.withAlpha(0.6f), kWhite.withAlpha(0.1f)), 1.5);
  return canvas.image();
}

Image withEmblem(Image base, const Image& emblem, double raise) {
  // Rounded down to whole pixels so that the emblem is not blurred, and worked out before base is
  // moved from.
  const Point corner{std::floor((base.width - emblem.width) / 2.0),
                     std::floor((base.height - emblem.height) / 2.0 - raise)};
  return Canvas(std::move(base)).draw(emblem, corner).image();
}

}  // namespace content::kit
