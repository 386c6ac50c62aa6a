// What lies on the ground under and around buildings.

#include <bit>

#include "builder/art/Noise.h"
#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"
#include "builder/core/Step.h"

namespace content::art {
namespace {

// Sizes run from 1 up to this, and the loop in kGround draws a full set of pictures for each.
constexpr int kWidestFootprint = 5;
// A cell is one model unit on a side and a tile is two, so a canvas of 3 tiles spans -3 to 3 along
// both axes.
constexpr int kCellWidth = kTileWidth / 2, kCellHeight = kTileHeight / 2;
constexpr Color kWarning = rgb(0xff3b2a);

/// Makes the canvas's middle the origin, and its x and y a model's.
Canvas& layFlat(Canvas& canvas) {
  // Cairo takes the image of x first, then that of y, then the offset. So x runs down to the left
  // and y down to the right: on a cell's canvas (0.5, 0.5) is the bottom corner of the diamond and
  // (0.5, -0.5) the left one.
  const cairo_matrix_t onGround{-kCellWidth / 2.0, kCellHeight / 2.0,    kCellWidth / 2.0,
                                kCellHeight / 2.0, canvas.width() / 2.0, canvas.height() / 2.0};
  // This multiplies onto the transform the canvas already has, so a canvas must be laid flat only
  // once.
  cairo_transform(canvas.cairo(), &onGround);
  return canvas;
}

Canvas& square(Canvas& canvas, double half, double cornerRadius) {
  return canvas.rect(-half, -half, 2 * half, 2 * half, cornerRadius);
}

/// Mown grass, trodden bare under anything that people go in and out of.
Image plot(int tiles) {
  Canvas canvas(tiles * kTileWidth, tiles * kTileHeight);
  square(layFlat(canvas), tiles - 0.1, 0.5).fill(rgb(0xc4e070, tiles <= 2 ? 0.2f : 0.34f));
  if (tiles <= 2) return canvas.image();

  canvas.stroke(kShade.withAlpha(0.1f), 0.07);
  // The earth has its own canvas so that the blur softens it without touching the edge of the
  // grass.
  Canvas earth(canvas.width(), canvas.height());
  const double bare = tiles - 0.75;
  square(layFlat(earth), bare, 1.3).fill(kEarth);
  Dice dice(tiles);
  for (int i = 0; i < tiles * 10; ++i) {
    // Blobs on a circle just inside the bare square break up the middles of its straight sides.
    // For 3 tiles they are centred 2.2 out and reach 2.7 at most, short of the grass's edge at
    // 2.9.
    const Point edge = polar(bare * 0.98, dice.roll(0, 360));
    earth.circle(edge, dice.roll(0.2, 0.5)).fill(kEarth);
  }
  Canvas whole(canvas.image());
  // The earth is already projected, so it is drawn in pixels before the canvas is laid flat for
  // the pebbles; the other way round it would be skewed twice.
  layFlat(whole.draw(earth.image().blurred(5), {}, 1, 0.85));
  for (int i = 0; i < tiles * tiles * 4; ++i) {
    // Braces evaluate the two rolls from left to right. As plain function arguments their order
    // would be up to the compiler, and the scatter with it.
    const Point pebble{dice.roll(-bare, bare) * 0.9, dice.roll(-bare, bare) * 0.9};
    whole.circle(pebble, dice.roll(0.04, 0.1)).fill(i % 2 == 0 ? kEarth.darker(0.16f) : kEarth.lighter(0.25f));
  }
  return whole.image();
}

Image refusedPlot(int tiles) {
  Canvas canvas(tiles * kTileWidth, tiles * kTileHeight);
  // Half of the 0.1 stroke falls outside the square, which brings it to tiles - 0.01, just within
  // the canvas.
  return square(layFlat(canvas), tiles - 0.06, 0.2).fill(kWarning.withAlpha(0.5f)).stroke(kWarning, 0.1).image();
}

/// A stretch of the line around the zone where no troop may be dropped. Its name has a digit for each side of the cell,
/// or for an inner corner each corner, from the upper left going anticlockwise.
void addOutlines(Sheet& sheet, const std::string& prefix, Color color) {
  constexpr double kLine = 0.2;
  const std::string cornerPrefix = prefix + 't';
  // Bit 0 is the first digit, so flags 3 is named "1100": the upper left and lower left sides.
  for (unsigned flags = 1; flags < 16; ++flags) {
    Canvas edge(kCellWidth, kCellHeight), corner(kCellWidth, kCellHeight);
    square(layFlat(edge), 0.5, 0).fill(color.withAlpha(0.2f));
    square(layFlat(corner), 0.5, 0).fill(color.withAlpha(0.2f));
    std::string digits;
    for (int side = 0; side < 4; ++side) {
      const bool open = flags >> side & 1;
      digits += open ? '1' : '0';
      if (open) {
        edge.rect(-0.5, -0.5, 1, kLine).fill(color.withAlpha(0.8f));
        corner.rect(0.5 - kLine, -0.5, kLine, kLine).fill(color.withAlpha(0.8f));
      }
      // Turns for closed sides too, since each pass draws at the same place and relies on the turn
      // to reach the next side.
      edge.rotate(90);
      corner.rotate(90);
    }
    // One or two sides give ten edge pictures, opposite sides included; single corners give four
    // more.
    if (std::popcount(flags) <= 2) sheet.add(prefix + digits, edge.image());
    if (std::popcount(flags) == 1) sheet.add(cornerPrefix + digits, corner.image());
  }
}

Image rangeRing(double radius, Color color) {
  // The circle is flattened to three quarters, hence 1.5 radii of height. The 4 extra pixels leave
  // room for the outer half of the stroke.
  Canvas canvas(2 * radius + 4, 1.5 * radius + 4);
  canvas.translate({canvas.width() / 2.0, canvas.height() / 2.0}).scale(1, 0.75).circle({}, radius);
  return canvas.fill(Brush::radial({}, radius, {{0.7, color.withAlpha(0.04f)}, {1, color.withAlpha(0.28f)}}))
      .stroke(color, 2)
      .image();
}

/// It lies just outside the middle of a footprint's side, where the game puts its own middle.
Frame moveArrow(double heading) {
  const Model arrow = sculpt([heading](Spot ground) {
    const Spot flat = ground.turned(heading).up(0.12).turned(-90).pitched(90);
    flat.plate({{0.3, -0.32}, {1, -0.32}, {1, 0.32}, {0.3, 0.32}}, 0.2, kYellow);
    flat.plate({{1, -0.75}, {1.9, 0}, {1, 0.75}}, 0.2, kYellow);
  });
  return kWorldCamera.shoot(arrow).framed(footprint(1));
}

/// Only the two near sides: the game draws it over the building.
void fence(Spot ground, int tiles) {
  const double half = tiles - 0.2;
  // Turning and then mirroring swaps x and y, so the second side is the first reflected in the
  // diagonal, and both end at the near corner.
  for (const Spot& side : {ground, ground.turned(90).scaled(1, -1, 1)}) {
    // One post more than there are tiles, spread from end to end: with 3 tiles, at -2.8, -0.93,
    // 0.93 and 2.8.
    for (int post = 0; post <= tiles; ++post)
      side.at(half, half * (2.0 * post / tiles - 1)).box(0.22, 0.22, 1.15, kPaleWood);
    side.at(half, 0, 0.7).box(0.1, 2 * half, 0.28, kOrange.as(Finish::Stripes));
    side.at(half, 0, 0.25).box(0.1, 2 * half, 0.16, kWood);
  }
}

// It takes no size: the same heap serves all footprints, and only the framing differs.
void buildingSite(Spot ground) {
  woodpile(ground.at(-0.6, 0.6));
  crate(ground.at(0.7, -0.5));
  ground.at(0.8, 0.8).box(0.9, 0.9, 0.45, kStone);
}

void rubble(Spot ground, int tiles, Paint spill) {
  Dice dice(tiles);
  const double reach = tiles * 0.62;
  // The rolls are made before the kind of piece is chosen, so the spill's paint has no effect on
  // the layout. One tile gets 5 pieces: three rocks, a beam and a spill.
  for (int i = 0; i < 3 + tiles * tiles * 2; ++i) {
    const Point place{dice.roll(-reach, reach), dice.roll(-reach, reach)};
    const Spot piece = ground.at(place.x, place.y).turned(dice.roll(0, 360));
    const double size = dice.roll(0.22, 0.3 + 0.07 * tiles);
    if (i % 4 == 3) {
      // Size starts at 0.22, which keeps the amount of darkening above zero.
      piece.pitched(-14).box(size * 4, 0.25, 0.22, kDarkWood.darker(size - 0.2));
    } else if (i % 6 == 4) {
      piece.scaled(1, 1.4, 0.1).ball(size * 1.5, spill);
    } else {
      piece.up(size / 4).rock(size, i, kRock.darker(0.08 * (i % 3)));
    }
  }
  if (tiles >= 3) ground.at(-reach, -0.3).box(0.4, 2, 0.5, kStone).at(0, -0.5).box(0.4, 1, 0.42, kStone);
}

// The frame fits `tiles`, while the rubble and scorch are made for `drawnTiles`.
Frame ruin(int tiles, int drawnTiles, Paint spill) {
  // Only the shadow of this disc is used, as a dark patch reaching beyond the stones: 2.4 against
  // 1.86 for 3 tiles.
  const Model scorch = sculpt([=](Spot ground) { ground.cylinder(drawnTiles * 0.8, 0.02, kSoot); });
  const Picture stones = kWorldCamera.shootWithShadow(sculpt(rubble, drawnTiles, spill));
  return stones.over(kWorldCamera.shadow(scorch)).framed(footprint(tiles));
}

void gravestone(Spot ground) {
  ground.at(0.2, 0).scaled(1.3, 1, 1).dome(0.36, 0.15, kSoil);
  arch(ground.at(-0.15, 0).pitched(-6), 0.62, 0.85, 0.2, kRock.lighter(0.2));
  flower(ground.at(0.3, 0.2).scaled(0.8), kSnow);
}

const Painter kGround("building001", [](Sheet& sheet) {
  for (int tiles = 1; tiles <= kWidestFootprint; ++tiles) {
    const std::string size = std::to_string(tiles);
    sheet.add("tile" + size, Frame::trimmed(plot(tiles)));
    sheet.add("red_tile_" + size, Frame::trimmed(refusedPlot(tiles)));
    sheet.add("fence" + size, kWorldCamera.shoot(sculpt(fence, tiles)).framed(footprint(tiles)));
    sheet.add("prebuilding_" + size, kWorldCamera.shootWithShadow(sculpt(buildingSite)).framed(footprint(tiles)));
    // Sizes 4 and 5 reuse the rubble of 3 in a larger frame. Size 3 has two ruins, so its name
    // carries a further digit.
    sheet.add(tiles == 3 ? "destroy_3_1" : "destroy_" + size, ruin(tiles, std::min(tiles, 3), kSoil));
  }
  // The stones lie as in destroy_3_1, because the dice are seeded with the size; only the spill's
  // paint differs.
  sheet.add("destroy_3_0", ruin(3, 3, kElixir));
  sheet.add("tombstore", kWorldCamera.shootWithShadow(sculpt(gravestone)).framed(footprint(1)));
  // The ellipse stops 4 pixels short of each edge, which gives the blur room to fade.
  sheet.add("person_shadow", Canvas(32, 22).ellipse({16, 11}, 12, 7).fill(kShade.withAlpha(0.4f)).image().blurred(3));

  addOutlines(sheet, "rt", kWarning);
  addOutlines(sheet, "wt", kWhite);
  // The game scales both by a building's range; at these sizes they show where the sample defences really reach.
  sheet.add("area_white", rangeRing(260, kWhite));
  sheet.add("area_red", rangeRing(173, kWarning));
  // The headings are 270, 180, 90 and 0 for arrow_1 to arrow_4.
  for (int number = 1; number <= 4; ++number)
    sheet.add("arrow_" + std::to_string(number), moveArrow(360 - 90 * number));
});

const Step kTileMask("tile-mask", "Draws the shape of one cell", [](const Job& job) {
  // A square of half a unit each way touches all four edges of a cell's canvas, so the mask is the
  // full diamond.
  Canvas canvas(kCellWidth, kCellHeight);
  writeFile(job.out / "tilemask.png", square(layFlat(canvas), 0.5, 0).fill(kWhite).image().toPng());
});

}  // namespace
}  // namespace content::art
