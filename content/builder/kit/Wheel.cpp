/*
 * Draws the parts of the wheel as separate frames of the sheet "spin", so that pieces, lights and
 * the hub's states can be shown independently. The rim and the pieces share the radii below and
 * have to change together. The painter at the end adds one rim, one pointer, three hubs and, for
 * each of three colour pairs, a piece with its light off and on.
 */
#include <string>
#include <vector>

#include "builder/kit/Kit.h"

// The lucky wheel: a fairground rim, eighteen pieces that slide out of it one by one, and a hub to press.
namespace content::kit {
namespace {

constexpr double kPieceRadius = 296;
constexpr double kRimRadius = 340;
// A piece spans twice this, 20 degrees, and 18 of them close the circle.
constexpr int kHalfPieceDegrees = 10;

Image rim() {
  constexpr int kSize = 696;
  constexpr Point kCentre{kSize / 2.0, kSize / 2.0};
  const Brush brass = litFromAbove(kGold, 0, kSize);
  Canvas canvas(kSize, kSize);
  // Full discs are laid on one another from the largest to the smallest, 346 down to 298, and each
  // leaves only a ring of the one before.
  canvas.circle(kCentre, kRimRadius + 6).fill(kInk).circle(kCentre, kRimRadius + 2).fill(brass);
  canvas.circle(kCentre, kRimRadius - 5)
      .fill(Brush::radial(kCentre, kRimRadius, {{0.88, shaded(kRed, 0.6f)}, {1, kRed}}))
      .stroke(shaded(kGold, 0.6f), 2);
  canvas.circle(kCentre, kPieceRadius + 9).fill(brass).stroke(shaded(kGold, 0.6f), 2);
  // The bed shows where the winning piece has left it.
  canvas.circle(kCentre, kPieceRadius + 2).fill(Brush::radial(kCentre, kPieceRadius, {{0, kGold}, {1, kInk}}));
  return canvas.image();
}

/// Its tip is the middle of the picture's lower edge.
Image piece(Color color) {
  // The arc's top lies at 300 - 296 = 4, and its ends are 296 * sin 10 = 51.4 to either side of x
  // 54. This leaves just enough of the 108 by 300 picture for the stroke, so a larger radius needs
  // a larger canvas.
  constexpr Point kTip{54, 300};
  std::vector<Point> corners{kTip};
  // One corner per degree, 21 in all, makes the outer edge look round. The polygon closes through
  // the tip.
  for (int degrees = -kHalfPieceDegrees; degrees <= kHalfPieceDegrees; ++degrees) {
    corners.push_back(kTip + polar(kPieceRadius, degrees));
  }
  Canvas canvas(108, 300);
  canvas.polygon(corners).fill(
      Brush::radial(kTip, kPieceRadius,
                    {{0.25, shaded(color, 0.45f)}, {0.6, color}, {0.93, lit(color, 0.35f)}, {1, shaded(color, 0.2f)}}));
  canvas.stroke(shaded(kGold, 0.55f), 4).stroke(lit(kGold, 0.3f), 2);
  canvas.star(kTip + polar(160, 0), 11, 5).fill(lit(color, 0.55f));
  canvas.star(kTip + polar(128, 0), 7, 3.2).fill(lit(color, 0.3f));
  return canvas.image();
}

Image hub(Color color, Press press) {
  constexpr Point kCentre{88, 86};
  // Pressing lowers the face by 4, from y 83 to 87, while the gold ring and the dark socket stay
  // where they are.
  const Point face = kCentre + Point{0, press == Press::Down ? 1.0 : -3.0};
  Canvas canvas(176, 176);
  canvas.circle(kCentre, 81).fill(litFromAbove(kGold, 0, 170));
  // Twelve studs at radius 74, between the socket's 68 and the ring's 81.
  for (int degrees = 0; degrees < 360; degrees += 30) {
    canvas.circle(kCentre + polar(74, degrees), 2.6).fill(shaded(kGold, 0.5f));
  }
  canvas.circle(kCentre, 68).fill(shaded(color, 0.6f));
  canvas.circle(face, 64).fill(litFromAbove(press == Press::Down ? shaded(color, 0.15f) : color, 20, 150));
  canvas.ellipse(face - Point{0, 36}, 40, 20).fill(Brush::vertical(24, 70, rgb(0xffffff, 0.5f), rgb(0xffffff, 0)));
  return outlined(canvas.image(), 3);
}

Image pointer() {
  Canvas canvas(72, 88);
  canvas.path("M36 80 L12 40 C0 14 20 6 36 6 C52 6 72 14 60 40 Z").fill(litFromAbove(kGold, 0, 84));
  canvas.circle({36, 29}, 13).fill(litFromAbove(kRed, 14, 44)).stroke(shaded(kGold, 0.55f), 2);
  canvas.circle({32, 24}, 3.5).fill(kCream);
  return outlined(canvas.image(), 2.5);
}

Image bulb(Color color, bool on) {
  constexpr Point kCentre{32, 32};
  Canvas canvas(64, 64);
  if (on) {
    // The glow fades to the same colour without alpha, so its hue does not drift towards another
    // on the way out.
    Color faded = color;
    faded.a = 0;
    canvas.circle(kCentre, 32).fill(Brush::radial(kCentre, 32, {{0.3, lit(color, 0.6f)}, {1, faded}}));
  }
  // The lamp has the same place and size in both states, so swapping the frames does not make it
  // jump.
  canvas.circle(kCentre, 10).fill(on ? lit(color, 0.8f) : shaded(color, 0.15f)).stroke(on ? kWhite : kInk, 2);
  return canvas.circle(kCentre - Point{3, 3}, 3).fill(lit(color, on ? 1 : 0.6f)).image();
}

const Painter kWheel("spin", [](Sheet& sheet) {
  sheet.add("spin_rim", rim());
  sheet.add("spin_pointer", pointer());
  sheet.add("spin_hub", hub(kGreen, Press::Up));
  sheet.add("spin_hub_down", hub(kGreen, Press::Down));
  sheet.add("spin_hub_off", hub(kGrey, Press::Up));

  constexpr struct {
    Color piece;
    Color bulb;
  } kColors[] = {{kBlue, kGold}, {kOrange, kGem}, {kPurple, kCream}};
  int number = 0;
  for (const auto& colors : kColors) {
    // The pair's position numbers the piece and its lights alike: spin_piece_1 is orange and
    // belongs to spin_light_1_0, off, and spin_light_1_1, on.
    const std::string suffix = std::to_string(number++);
    sheet.add("spin_piece_" + suffix, piece(colors.piece));
    sheet.add("spin_light_" + suffix + "_0", bulb(colors.bulb, false));
    sheet.add("spin_light_" + suffix + "_1", bulb(colors.bulb, true));
  }
});

}  // namespace
}  // namespace content::kit
