/*
 * Paints the interface's frames, buttons, bars and light effects with drawing calls and adds them
 * by name to the sheet "game_ui". Each drawing function layers shapes from back to front on a
 * canvas of its own and returns the finished image, so a later shape covers an earlier one and the
 * order of calls matters. The two painters at the end hold the functions that fill the sheet. They
 * choose colours and sizes, and share their helpers with the other painters of the kit.
 */
#include <string>
#include <utility>

#include "builder/kit/Kit.h"

// A nine-slice stretches its middle third, so whatever must keep its shape lies in the outer thirds.
namespace content::kit {
namespace {

// The thirds are 56 wide, and a gold corner reaches 47 plus half its stroke, so stretching the
// middle leaves the corners alone. Enlarging a corner beyond 56 needs a larger kSize.
Image windowFrame() {
  constexpr int kSize = 168;
  Canvas canvas(kSize, kSize);
  canvas.rect(1, 6, kSize - 2, kSize - 6, 28).fill(kInk.withAlpha(0.4f));
  canvas.rect(0, 0, kSize, kSize - 4, 28).fill(kInk);
  // This darker shape ends at 161 and the next one at 157, so 4 units of it stay visible as a
  // lower lip.
  canvas.rect(3, 3, kSize - 6, kSize - 10, 25).fill(shaded(kWood, 0.4f));
  canvas.rect(3, 3, kSize - 6, kSize - 14, 25).fill(Brush::vertical(0, kSize, lit(kWood, 0.2f), shaded(kWood, 0.08f)));
  canvas.rect(4.5, 4.5, kSize - 9, kSize - 17, 23.5)
      .stroke(Brush::vertical(0, 60, lit(kWood, 0.65f), lit(kWood, 0.2f).withAlpha(0.5f)), 2);
  canvas.rect(9.5, 9.5, kSize - 19, kSize - 27, 19).stroke(shaded(kWood, 0.3f).withAlpha(0.35f), 1);

  for (const Point corner : {Point{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    // The saved state lasts for one pass, so each corner starts from the unmoved canvas instead of
    // adding its shift and flip to the last one's.
    const auto saved = canvas.save();
    // One path serves all four corners. For the right side the origin moves to 168 and x is
    // flipped, so x = 2 lands at 166. At the bottom it moves to 162, so y = 2 lands at 160 and the
    // corner stays above the lip and the shadow.
    canvas.translate({corner.x * kSize, corner.y * (kSize - 6)}).scale(1 - 2 * corner.x, 1 - 2 * corner.y);
    canvas.path("M2 42 L2 27 Q2 2 27 2 L42 2 L47 9 L42 17 L30 30 L17 42 L9 47 Z")
        .fill(Brush::linear({0, 0}, {30, 30}, {{0, lit(kGold, 0.7f)}, {1, shaded(kGold, 0.12f)}}))
        .stroke(shaded(kGold, 0.75f), 2);
    for (const Point rivet : {Point{36, 9}, {9, 36}}) canvas.circle(rivet, 2.2).fill(shaded(kGold, 0.55f));
  }

  canvas.rect(14, 14, kSize - 28, kSize - 35, 15).fill(shaded(kWood, 0.65f));
  canvas.rect(16, 16, kSize - 32, kSize - 39, 13)
      .fill(Brush::vertical(16, kSize, kCream, kCream.mixed(kSand, 0.55f)))
      .clip();
  // The clip set above cuts off the outer half of each stroke. What is left overlaps near the edge
  // and thins out inwards, which gives a soft inner shadow. The shape sits 1 lower than the field,
  // so the widest stroke reaches 8 units in at the top and 6 at the bottom.
  for (const double width : {14.0, 9.0, 4.0})
    canvas.rect(16, 17, kSize - 32, kSize - 39, 13).stroke(kWood.withAlpha(0.12f), width);
  return canvas.image();
}

// The tails come first because the band has to cover their inner ends. They end at 52, before the
// first third does at 64, so only straight edges get stretched.
Image ribbon(Color color) {
  constexpr int kWidth = 192;
  Canvas canvas(kWidth, 68);
  for (const double side : {1.0, -1.0}) {
    const auto saved = canvas.save();
    // The second pass mirrors the left tail: x = 4 lands at 188.
    canvas.translate({side > 0 ? 0.0 : kWidth, 0}).scale(side, 1);
    canvas.path("M4 18 L52 18 L52 62 L4 62 L17 40 Z").fill(litFromAbove(shaded(color, 0.28f), 0, 62)).stroke(kInk, 2.5);
    // The dark triangle hangs just below the band's lower edge at 53 and reads as the fold behind
    // it.
    canvas.path("M32 52 L52 52 L52 62 Z").fill(shaded(color, 0.65f)).stroke(kInk, 2);
  }
  canvas.rect(30, 3, kWidth - 60, 50, 7).fill(litFromAbove(color, -14, 56)).stroke(kInk, 2.5);
  for (const double y : {8.0, 48.0}) canvas.line({{36, y}, {kWidth - 36.0, y}}).stroke(lit(kGold, 0.3f), 2);
  return canvas.image();
}

/// A surface that lies below its surroundings.
Image hollow(Color floor, Color rim, int size = 48, double radius = 12) {
  Canvas canvas(size, size);
  // Only the lowest 2 units of this stay uncovered, a light edge under the hollow.
  canvas.rect(0, 2, size, size - 2, radius).fill(kWhite.withAlpha(0.55f));
  canvas.rect(0, 0, size, size - 2, radius).fill(rim);
  // The rim shows 3.5 units at the top but 1 at the bottom, as if the upper edge cast a shadow.
  // The radius shrinks by the side's 1.5 to keep the curves parallel.
  canvas.rect(1.5, 3.5, size - 3, size - 6.5, radius - 1.5).fill(floor);
  return canvas.image();
}

Image darkGlass() {
  Canvas canvas(42, 42);
  // Half of the stroke's 2 units falls outside the shape, so the inset of 1 makes it just fit the
  // canvas.
  canvas.rect(1, 1, 40, 40, 12).fill(kInk.withAlpha(0.8f)).stroke(kInk.withAlpha(0.9f), 2);
  return canvas.rect(3, 3, 36, 36, 10).stroke(kCream.withAlpha(0.22f), 1.5).image();
}

Image board() {
  Canvas canvas(plate(kWood, kInk, 72, 16));
  // This line and the nails share the centre (36, 35), so move them together. A nail reaches 17.6
  // in from the side, within the outer third of 24.
  canvas.rect(8.5, 8.5, 55, 53, 9).stroke(shaded(kWood, 0.35f).withAlpha(0.5f), 1.5);
  for (const Point nail : {Point{14, 14}, {58, 14}, {14, 56}, {58, 56}}) {
    canvas.circle(nail, 3).fill(lit(kGold, 0.3f)).stroke(shaded(kWood, 0.6f), 1.2);
  }
  return canvas.image();
}

Image card(Color color) {
  Canvas canvas(plate(kCream, shaded(color, 0.72f), 96, 16));
  // The glow ends 52 from its centre, while the rounded lower corners are about 56 away, so these
  // show the plain colour.
  const Brush glow = Brush::radial({48, 44}, 52, {{0, color.lighter(0.6f)}, {0.5, color.lighter(0.28f)}, {1, color}});
  return canvas.rect(6, 6, 84, 82, 11).fill(glow).stroke(shaded(color, 0.3f), 1.5).image();
}

Image tab(Color color) {
  Canvas canvas(60, 54);
  // The shape is taller than the canvas on purpose: its lower curves start at 66, below the cut at
  // 54, which leaves the tab open at the foot.
  canvas.rect(1, 1, 58, 80, 15).fill(litFromAbove(color, -10, 70)).stroke(shaded(kWood, 0.75f), 2);
  return canvas.rect(3, 3, 54, 80, 13)
      .stroke(Brush::vertical(0, 50, kWhite.withAlpha(0.65f), kWhite.withAlpha(0)), 2)
      .image();
}

Image barTrack() {
  Canvas canvas(30, 30);
  canvas.rect(1, 1, 28, 28, 9)
      .fill(Brush::vertical(0, 30, kInk.withAlpha(0.88f), shaded(kWood, 0.55f).withAlpha(0.8f)));
  return canvas.stroke(kInk, 2).image();
}

Image barFill(Color color) {
  Canvas canvas(24, 24);
  canvas.rect(0, 0, 24, 24, 6.5).fill(litFromAbove(color, 0, 22));
  // The gloss has its round ends inside the outer thirds of 8, so it grows longer with the bar
  // without being distorted.
  return canvas.rect(3, 2, 18, 7, 3.5).fill(kWhite.withAlpha(0.4f)).image();
}

Image bubbleTail() {
  Canvas canvas(40, 30);
  canvas.path("M4 0 L4 3 Q14 14 8 27 Q28 20 36 3 L36 0 Z").fill(kCream);
  // The outline is an open path, so no ink crosses the top. The fill goes on up to 0, which lets
  // the tail overlap a bubble's edge and join its cream.
  return canvas.path("M4 4 Q14 14 8 27 Q28 20 36 4").stroke(kInk, 2.5).image();
}

Image divider() {
  const Color line = shaded(kSand, 0.3f);
  // Keeping the line's own colour at zero alpha makes the ends fade without a change of hue.
  const Color clear = line.withAlpha(0);
  return Canvas(96, 3)
      .rect(0, 0, 96, 2)
      .fill(Brush::linear({0, 0}, {96, 0}, {{0, clear}, {0.3, line}, {0.7, line}, {1, clear}}))
      .image();
}

// The centre lies at (radius, radius), so the brush fits a square canvas whose side is twice the
// radius, as with 128 for a 256 canvas.
Brush fadingLight(double radius) {
  return Brush::radial({radius, radius}, radius,
                       {{0, kWhite}, {0.45, kWhite.withAlpha(0.5f)}, {1, kWhite.withAlpha(0)}});
}

Image rays() {
  constexpr Point kCentre{128, 128};
  Canvas canvas(256, 256);
  for (int degrees = 0; degrees < 360; degrees += 30) {
    // Twelve rays of 16 degrees leave gaps of 14. The straight outer edge of a ray is still 128.7
    // from the centre at its nearest, beyond the light's 128, so it does not show.
    canvas.polygon({kCentre, kCentre + polar(130, degrees - 8), kCentre + polar(130, degrees + 8)})
        .fill(fadingLight(128));
  }
  return canvas.image();
}

Image spinner() {
  Canvas canvas(72, 72);
  // The dots grow from 3.2 to 8.1 and turn from nearly white to gold, so one picture already
  // suggests a direction. The largest reaches 32.1 from the centre, which leaves room for the
  // outline within 36.
  for (int dot = 1; dot <= 8; ++dot)
    canvas.circle(Point{36, 36} + polar(24, dot * 45), 2.5 + dot * 0.7).fill(kWhite.mixed(kGold, dot / 8.0f));
  return outlined(canvas.image(), 2);
}

const Painter kPanels("game_ui", [](Sheet& sheet) {
  sheet.add("ui_window", windowFrame());
  sheet.add("ui_ribbon", ribbon(kTeal));
  sheet.add("ui_ribbon_red", ribbon(kRed));
  sheet.add("ui_panel", plate(kCream, shaded(kSand, 0.35f)));
  sheet.add("ui_row", plate(lit(kCream, 0.4f), shaded(kSand, 0.25f)));
  sheet.add("ui_row_own", plate(lit(kGreen, 0.62f), shaded(kGreen, 0.3f)));
  sheet.add("ui_well", hollow(kSand, shaded(kSand, 0.28f)));
  sheet.add("ui_field", hollow(rgb(0xfffdf6), shaded(kSand, 0.45f), 36, 9));
  sheet.add("ui_glass", darkGlass());
  sheet.add("ui_board", board());
  sheet.add("ui_bubble", plate(kCream, kInk, 66, 20));
  sheet.add("ui_bubble_tail", bubbleTail());
  // Pure white takes on whatever colour it is multiplied by, so this shape and the strip can serve
  // for many tints.
  sheet.add("ui_white", Canvas(36, 36).rect(0, 0, 36, 36, 11).fill(kWhite).image());
  sheet.add("ui_strip", Canvas(200, 22).rect(0, 0, 200, 22, 6).fill(kWhite).image());
  sheet.add("ui_divider", divider());
  sheet.add("ui_glow", Canvas(128, 128).circle({64, 64}, 64).fill(fadingLight(64)).image());
  sheet.add("ui_rays", rays());
  sheet.add("ui_spinner", spinner());
  // The white stroke covers 11.5 to 13.5, so a ring of ink 2 wide remains outside it.
  sheet.add("ui_badge", Canvas(32, 32)
                            .circle({16, 16}, 15.5)
                            .fill(kInk)
                            .circle({16, 16}, 12.5)
                            .fill(litFromAbove(kRed, 0, 32))
                            .stroke(kWhite, 2)
                            .image());
});

const Painter kControls("game_ui", [](Sheet& sheet) {
  // Each entry yields four images, such as "ui_button_green", "ui_button_green_down",
  // "ui_card_green" and "ui_bar_green", so a new colour needs just one line here.
  const std::pair<std::string, Color> colors[] = {
      {"green", kGreen}, {"gold", kGold},     {"orange", kOrange},        {"red", kRed},
      {"blue", kBlue},   {"purple", kPurple}, {"wood", lit(kWood, 0.1f)}, {"cream", lit(kSand, 0.4f)},
      {"grey", kGrey}};
  for (const auto& [name, color] : colors) {
    sheet.add("ui_button_" + name, button(color));
    sheet.add("ui_button_" + name + "_down", button(color, Press::Down));
    sheet.add("ui_card_" + name, card(color));
    sheet.add("ui_bar_" + name, barFill(color));
  }
  sheet.add("ui_bar_elixir", barFill(kElixir));
  sheet.add("ui_bar_track", barTrack());
  for (const auto& [suffix, press] : {std::pair{"", Press::Up}, {"_down", Press::Down}}) {
    // The emblem sits 2 lower on the pressed picture, to move with the button's face.
    const double raise = press == Press::Up ? 3 : 1;
    sheet.add(std::string("ui_close") + suffix, withEmblem(button(kRed, press, 56, 58, 20), icon("cross", 34), raise));
    sheet.add(std::string("ui_back") + suffix, withEmblem(button(kBlue, press, 56, 58, 20), icon("left", 36), raise));
  }
  sheet.add("ui_tab", tab(lit(kWood, 0.15f)));
  sheet.add("ui_tab_on", tab(kGold));
});

}  // namespace
}  // namespace content::kit
