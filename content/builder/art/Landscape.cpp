// The country around a base: woods above, the sea to the lower left, and farms to the lower right.

#include <list>

#include "builder/art/Noise.h"
#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Masonry.h"

namespace content::art {
namespace {

/// The game shows the background at twice its size.
constexpr int kWidth = 2560, kHeight = 2048;
// With 42 cells to each side, the field's corners land at x 104 and 2456 and at y 32 and 1796, so
// all of it lies inside the picture.
constexpr Point kMiddleOfField{1280, 914};
constexpr double kHalfField = 42;
// Half the world's zoom makes up for the doubling, so stamped things keep the scale of the rest of
// the game.
const Camera kCamera = kWorldCamera.zoomed(0.5);

// Places are in cells from the middle of the field, along a model's x and y.

Point toPixels(Point place) { return kMiddleOfField + Point{(place.y - place.x) * 14, (place.x + place.y) * 10.5}; }

// Undoes toPixels and must change with it: 28 and 21 are twice its 14 and 10.5, because across is
// half of y - x and down is half of x + y. Pixel (1280, 1796) gives across 0 and down 42, which is
// the place (42, 42).
Point toPlace(Point pixel) {
  const double across = (pixel.x - kMiddleOfField.x) / 28, down = (pixel.y - kMiddleOfField.y) / 21;
  return {down - across, down + across};
}

// Measures to the nearest edge line of a square, so it is negative inside the field and zero on
// its border.
double beyondField(Point place) { return std::max(std::abs(place.x), std::abs(place.y)) - kHalfField; }

/// How many cells a place lies out in the sea or the river; negative on land.
double offshore(Point place) {
  // Two scales of noise bend the coast: the wide one moves it by up to 6 cells, the fine one by up
  // to 1.2.
  const double sea = place.x - 48.5 - 6 * noise(place.y / 13, 0.5) - 1.2 * noise(place.y / 3.5, 7.5);
  // Half the river's width less the distance from its winding middle line; the half width grows
  // from 2.2 to 4.2 cells towards the sea.
  const double river = 2.2 + ramp(30, 55, place.x) * 2 - std::abs(place.y - 51.5 - 2 * sine(place.x * 7));
  constexpr double kRounding = 2;
  // A maximum with its crease rounded off, so the banks curve into the coast at the mouth. Where
  // both are equal it adds 4 / 8 = 0.5; once they differ by 2 or more it adds nothing.
  return std::max(sea, river) + std::pow(std::max(0.0, kRounding - std::abs(sea - river)), 2) / (4 * kRounding);
}

struct Farm {
  bool holds(Point place, double margin) const {
    return std::abs(place.x - middle.x) < half.x + margin && std::abs(place.y - middle.y) < half.y + margin;
  }

  // The second point holds half the extents: {22, 66} with {6, 5} covers x 16 to 28 and y 61 to
  // 71.
  Point middle, half;
  Color crop;
};

constexpr Farm kFarms[] = {
    {{22, 66}, {6, 5}, rgb(0xe9c455)},   {{22, 78}, {6, 5}, rgb(0x6aa53c)}, {{-12, 65}, {6, 4.5}, rgb(0xa583d6)},
    {{36, 68}, {5.5, 7}, rgb(0x8fbf45)}, {{6, 80}, {7, 4}, rgb(0xe9c455)},
};
// Has no crop because meadow() doesn't paint it; isTaken() uses it to keep wild growth away from
// the cottages.
constexpr Farm kHamlet{{4, 65}, {8, 8}, {}};
constexpr double kRoadX = 5.5;

// Distance from the road's middle, measured along x. Beyond the road's ends it returns 100, which
// is past every threshold the callers compare with. The bend is zero at y 53, so the road meets
// the boardwalk that settle() puts at y 52.7.
double offRoad(Point place) {
  if (place.y < kHalfField || place.y > 72) return 100;
  return std::abs(place.x - kRoadX - sine((place.y - 53) * 14) * 0.7);
}

Color meadow(Point place) {
  const double outside = beyondField(place);
  const double patches = 0.65 * noise(place.x / 9, place.y / 9) + 0.35 * noise(place.x / 2.3, place.y / 2.3);
  Color color = kGrass.mixed(rgb(0xa3c752), ramp(0.3, 0.8, patches) * 0.75);
  if (outside < 0) {
    // Squares of two by two cells alternate. floorOf rounds down for negative places too, whereas
    // a plain cast would make the squares along the axes twice as wide.
    const bool mownAlong = (floorOf(place.x / 2) + floorOf(place.y / 2)) & 1;
    return color.darker(mownAlong ? 0.028f : 0);
  }
  // The first term draws a crisp edge round the field within a quarter of a cell; the second
  // darkens the grass gradually and unevenly further out.
  color = color.mixed(rgb(0x559a3e), 0.4 * ramp(0, 0.25, outside) + 0.45 * ramp(0, 9, outside + 6 * patches - 3));
  for (const Farm& farm : kFarms) {
    // The crop has to be tested before the wider margin, which contains it; what is left for the
    // second test is a border of bare soil 0.4 cells wide.
    if (farm.holds(place, 0)) return farm.crop.mixed(kSoil.color, ramp(0.35, 1, sine(place.y * 360)) * 0.6);
    if (farm.holds(place, 0.4)) return kSoil.color.lighter(0.15f);
  }
  // The patches fray the road's sides: it is solid earth up to between 0.4 and 0.9 cells from its
  // middle, and it fades in over the first two cells outside the field.
  return color.mixed(kEarth, (1 - ramp(0.9, 1.4, offRoad(place) + 0.5 * patches)) * ramp(0, 2, outside));
}

// Colours one place, as water where offshore() is positive and otherwise as meadow() with sand
// blended over it. Inside the field the depth is forced to -100, so neither water nor beach can
// reach it.
Color terrain(Point place) {
  constexpr Color kSand = rgb(0xf0dca2), kShallows = rgb(0x6fd6d2), kDeep = rgb(0x2b86c4);
  const double grain = noise(place.x * 2.5, place.y * 2.5);
  const double depth = beyondField(place) > 0 ? offshore(place) : -100;
  if (depth > 0) {
    const double swell = noise(place.x / 1.3, place.y / 4.5);
    // Foam hugs the waterline, and a second, fainter line follows the swell further out. The last
    // ramp keeps that line out of the river upstream of x 40.
    const double surf = 1 - ramp(0.15, 0.5, depth) +
                        0.5 * (1 - ramp(0, 0.22, std::abs(depth - 0.9 - 0.9 * swell))) * ramp(40, 48, place.x);
    return kShallows.mixed(kDeep, ramp(-2, 13, depth + 3 * swell))
        .lighter(0.09 * ramp(0.62, 0.7, swell))
        .mixed(kWhite, std::min(surf, 1.0) * 0.85);
  }
  // The beach widens from 0.8 cells along the river to 4 at the sea, and its sand darkens close to
  // the water.
  const double beach = 0.8 + 3.2 * ramp(38, 48, place.x);
  const Color sand = kSand.darker(0.12 * ramp(-0.9, -0.3, depth));
  return meadow(place).mixed(sand, ramp(-0.25, 0.1, depth + beach - 0.6 * grain)).darker(0.05 * grain);
}

void drawTufts(Canvas& canvas) {
  constexpr Color kBlossoms[] = {kSnow.color, kYellow.color, kSnow.color, kRose.color};
  Dice dice(1);
  for (int i = 0; i < 7000; ++i) {
    const Point at{dice.roll(0, kWidth), dice.roll(0, kHeight)};
    const Point place = toPlace(at);
    // Staying 4.5 cells from the water clears the widest beach, and the noise gathers the tufts
    // into patches. A blossom costs an extra roll, so changing this test also moves the tufts that
    // come later.
    if (offshore(place) > -4.5 || noise(place.x / 5, place.y / 5) < 0.45) continue;
    const auto saved = canvas.save();
    canvas.translate(at).line({{-3, -3}, {-1, 0}, {0, -4.5}, {1, 0}, {3, -3}}).stroke(rgb(0x4f8f35, 0.4f), 1.1);
    if (i % 7 == 0) canvas.circle({0, -4}, 1.6).fill(kBlossoms[dice.pick(4)].withAlpha(0.85f));
  }
}

void cottage(Spot ground, Paint roof) {
  const Style& style = Style::of(2);
  const Spot eaves = storey(ground, 3.4, 2.8, 2, style);
  gableRoof(eaves, 3.4, 2.8, 1.6, roof, style);
  chimney(eaves.at(-0.8, 0.7, 0.4), 1.5);
  const auto [front, side] = visibleWalls(ground, 3.4, 2.8);
  door(front, 0.9, 1.4, style);
  window(side.up(0.6), style);
}

/// Runs along y.
void boardwalk(Spot middle, double length) {
  middle.up(0.3).box(2.6, length, 0.2, kPlanks);
  for (const Spot& edge : middle.turned(90).pair(1.25)) {
    edge.rod({-length / 2, 0, 1.2}, {length / 2, 0, 1.2}, 0.09, kWood);
    // Five posts stand at even steps, for a length of 8 at -4, -2, 0, 2 and 4. The division has to
    // be by 4.0, as whole numbers would put the first four in one spot.
    for (int post = 0; post <= 4; ++post) edge.at(length * (post / 4.0 - 0.5), 0).cylinder(0.16, 1.45, kDarkWood);
  }
}

void sailingBoat(Spot water) {
  const Spot deck =
      water.scaled(2.3, 1, 1).lathe({{0.9, 0}, {1.25, 0.5}, {1.35, 1}, {1.2, 1}, {1.2, 0.8}, {0, 0.8}}, kBoards);
  deck.up(0.2).ring(1.3, 0.08, kRed);
  flag(water.cylinder(0.13, 6, kDarkWood), 0.8, kRed);
  const Spot boom = water.up(1.9).turned(70);
  // The sails share one plane and start 0.2 to either side of the mast, leaving it visible between
  // them.
  boom.plate({{0.2, 0}, {3, 0}, {0.2, 4}}, 0.06, kRed.as(Finish::Stripes));
  boom.plate({{-0.2, 0}, {-2.4, -0.3}, {-0.2, 3.4}}, 0.06, kCanvas);
  crate(water.at(1.4, 0, 0.8));
}

Picture stamp(const std::function<void(Spot)>& build) { return kCamera.shootWithShadow(sculpt(build)); }

/// Things that stand on the land, to be drawn from the back to the front.
class Scenery {
 public:
  // Keeps a pointer, so the picture must outlive the call to drawOn(). The other overload keeps
  // its own pictures in a list, whose elements stay where they are as it grows; in a vector these
  // pointers would dangle.
  void put(const Picture& picture, Point place) { placed_.push_back({&picture, toPixels(place)}); }
  void put(const std::function<void(Spot)>& build, Point place) { put(unique_.emplace_back(stamp(build)), place); }

  void drawOn(Canvas& canvas) {
    // A lower place on the screen is nearer to the viewer and has to cover what is behind it. This
    // is why the order of the calls to put() matters just for things at equal heights.
    std::ranges::stable_sort(placed_, {}, [](const auto& thing) { return thing.second.y; });
    for (const auto& [picture, at] : placed_) picture->drawOn(canvas, {std::round(at.x), std::round(at.y)});
  }

 private:
  std::list<Picture> unique_;
  std::vector<std::pair<const Picture*, Point>> placed_;
};

void settle(Scenery& scenery) {
  scenery.put([](Spot ground) { boardwalk(ground, 8); }, {kRoadX, 52.7});
  // Turned to run along x, this one is a pier that reaches from x 49.5 to 60.5.
  scenery.put([](Spot ground) { boardwalk(ground.turned(90), 11); }, {55, -4});
  scenery.put([](Spot ground) { cottage(ground.turned(90), kThatch); }, {0, 61});
  scenery.put([](Spot ground) { cottage(ground, kOrange.as(Finish::Shingles)); }, {0.5, 68});
  scenery.put([](Spot ground) { cottage(ground, kRed.as(Finish::Shingles)); }, {10.5, 63});
  scenery.put([](Spot ground) { cottage(ground.turned(90), kThatch); }, {10, 70});
  for (const Point& place : {Point{46.5, -7}, Point{7.8, 59}}) {
    scenery.put([](Spot ground) { crate(ground), barrel(ground.at(0.3, 1)); }, place);
  }
  for (const Farm& farm : kFarms)
    scenery.put([](Spot ground) { strawMan(ground.turned(kFacingViewer), kBlue); }, farm.middle);
}

bool isTaken(Point place) {
  return offRoad(place) < 3 || kHamlet.holds(place, 4) ||
         std::ranges::any_of(kFarms, [place](const Farm& farm) { return farm.holds(place, 2.5); });
}

// Stamps four variants of each kind once, and at() then hands out pointers to them, so thousands
// of places cost no further modelling. The object must therefore outlive the Scenery's drawing.
struct Wilderness {
  Wilderness() {
    for (int i = 0; i < 4; ++i) {
      const double size = 1.15 + 0.13 * i;
      const Paint leaves{kLeaves.color.mixed(i % 2 == 0 ? kYellow.color : kNeedles.color, 0.1f + 0.08f * i),
                         Finish::Leaves};
      oaks[i] = stamp([=](Spot ground) { leafyTree(ground.scaled(size), i, leaves); });
      pines[i] = stamp([=](Spot ground) { pineTree(ground.turned(i * 15).scaled(size), kNeedles.darker(0.05f * i)); });
      maples[i] = stamp([=](Spot ground) {
        leafyTree(ground.scaled(size * 0.9), i, {kAutumnLeaves.color.mixed(kRed.color, 0.18f * i), Finish::Leaves});
      });
      // boulders() uses four seeds in a row, so steps of four give each crag rocks of its own.
      crags[i] = stamp([=](Spot ground) { boulders(ground.turned(i * 20).scaled(2 + 0.4 * i), 4 * i); });
      stones[i] = stamp([=](Spot ground) { boulders(ground.scaled(0.45 + 0.2 * i), 3 * i); });
      bushes[i] = stamp([=](Spot ground) { bush(ground, 0.7 + 0.15 * i, leaves); });
    }
  }

  /// What grows or lies at a place, if anything.
  const Picture* at(Point place, Dice& dice) const {
    // Both rolls come before any return, so each call takes two and a changed rule below doesn't
    // reshuffle the places that follow.
    const int variant = dice.pick(4);
    const double chance = dice.roll(0, 1), depth = offshore(place);
    // A tree below the field would lean over it from further away than one above.
    const double clearance = beyondField(place) - (std::max(place.x, place.y) > kHalfField ? 6.5 : 2.2);
    if (beyondField(place) < 1.5 || isTaken(place)) return nullptr;
    if (depth > -2.5) return depth < 4 && place.x > kHalfField && chance < 0.05 ? &stones[variant] : nullptr;
    const double wood = noise(place.x / 11, place.y / 11);
    if (clearance < 3 * wood) return chance < 0.16 ? &bushes[variant] : chance < 0.22 ? &stones[variant] : nullptr;
    if (place.y > kHalfField && place.x > -22 && chance > 0.4) return nullptr;
    if (clearance > 7 && wood > 0.7 && place.y < 0) return chance < 0.5 ? &crags[variant] : nullptr;
    // Adding y / 400 favours pines at low y and the other trees at high y. With noise and chance
    // both 0.5 the sum is 0.7 before that: y -80 makes it 0.5, a pine, and y 80 makes it 0.9, an
    // oak.
    const double kind = noise(place.x / 14 + 9, place.y / 14) + 0.4 * chance + place.y / 400;
    return kind < 0.55 ? &pines[variant] : kind < 0.98 ? &oaks[variant] : &maples[variant];
  }

  std::array<Picture, 4> oaks, pines, maples, crags, stones, bushes;
};

const Painter kBackground("background", [](Sheet& sheet) {
  Image land(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) land.set(x, y, terrain(toPlace({x + 0.5, y + 0.5})));
  }
  Canvas canvas(std::move(land));
  drawTufts(canvas);

  // The picture's lower corners lie about 99.7 cells out along an axis, so a reach of 104 covers
  // them. The jitter of 1.1 stays below half the spacing, which keeps neighbours at least 0.9
  // apart.
  constexpr double kSpacing = 3.1, kReach = 104;
  const Wilderness wilderness;
  Scenery scenery;
  Dice dice(2);
  for (double x = -kReach; x < kReach; x += kSpacing) {
    for (double y = -kReach; y < kReach; y += kSpacing) {
      const Point place{x + dice.roll(-1.1, 1.1), y + dice.roll(-1.1, 1.1)};
      if (const Picture* thing = wilderness.at(place, dice)) scenery.put(*thing, place);
    }
  }
  settle(scenery);
  scenery.drawOn(canvas);
  sheet.add("background", canvas.image());
});

/// What "background_player" sets in motion.
const Painter kMovingScenery("background_env", [](Sheet& sheet) {
  sheet.add("env_boat", stamp(sailingBoat).framed({-20, -20, 40, 40}));
  sheet.add("env_wave", Canvas(48, 14)
                            .path("M3 9 Q10 9 14 4 Q19 10 25 9 Q31 9 35 4 Q39 10 45 9")
                            .stroke(kWhite.withAlpha(0.8f), 2)
                            .image());
  // The wide dark stroke goes first; the white one on top leaves 0.8 of it showing on each side as
  // an outline.
  sheet.add(
      "env_gull",
      Canvas(30, 14).path("M2 8 Q9 0 15 11 Q21 0 28 8").stroke(kInk.withAlpha(0.5f), 4).stroke(kWhite, 2.4).image());
});

}  // namespace
}  // namespace content::art
