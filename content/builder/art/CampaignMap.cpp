// The land of the campaign, from the meadows in the west to the snows in the east. The game draws the stages and the
// route on top, at the places of tables/map.csv.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "builder/art/Noise.h"
#include "builder/art/Props.h"
#include "builder/art/buildings/Blueprint.h"

namespace content::art {
namespace {

// Six shadow tiles of 320 pixels span the land's 1920.
constexpr int kWidth = 1920, kHeight = 440, kTileWidth = 320;
constexpr Camera kCamera{30, 1, 1, {0.7, -0.05, 0.712}};
constexpr Color kSea = rgb(0x4aaed6), kShore = rgb(0xf0dfa8);

/// Where the route runs, with y pointing down. Scenery keeps clear of it.
const std::vector<Point> kRoute = {{110, 250}, {250, 150},  {400, 240},  {540, 130},  {690, 210},  {840, 290},
                                   {980, 170}, {1130, 270}, {1290, 290}, {1450, 190}, {1610, 280}, {1790, 170}};

/// Something that stands on the land. They are drawn from the back to the front.
struct Standing {
  // Where it meets the ground. Its y also decides the drawing order.
  Point foot;
  double clearing;  ///< No tree grows this near.
  std::function<void(Canvas&)> draw;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Tests a circle of 70 pixels around each stop, then points along the leg from the stop before, in
// steps of a tenth, against a spot 12 pixels above the foot. The first stop has no such leg. A
// foot at {250, 200} is refused: it lies 56 pixels from {250, 144}, the centre of the second
// stop's circle.
bool hidesRoute(Point foot) {
  for (std::size_t i = 0; i < kRoute.size(); ++i) {
    if (distance(foot, kRoute[i] + Point{0, -6}) < 70) return true;
    for (double along = 0; i > 0 && along < 1; along += 0.1) {
      if (distance(foot + Point{0, -12}, kRoute[i] + (kRoute[i - 1] - kRoute[i]) * along) < 36) return true;
    }
  }
  return false;
}

void drawGround(Canvas& canvas) {
  canvas.rect(0, 0, kWidth, kHeight)
      .fill(Brush::linear({0, 0}, {kWidth, 0},
                          {{0, rgb(0xa3cf5c)},
                           {0.2, rgb(0x7db44a)},
                           {0.33, rgb(0xb4c95e)},
                           {0.45, rgb(0x7fa862)},
                           {0.55, rgb(0xb5ad80)},
                           {0.67, rgb(0x8fb07c)},
                           {0.73, rgb(0x8d6f60)},
                           {0.78, rgb(0x7d6468)},
                           {0.83, rgb(0xd5e2ec)},
                           {1, rgb(0xf0f4f8)}}));
  Dice dice(1);
  for (int i = 0; i < 420; ++i) {
    // The braces fix the order of the two rolls, x before y, which the arguments of a plain
    // function call would leave open.
    const Point centre{dice.roll(0, kWidth), dice.roll(0, kHeight)};
    const double radius = dice.roll(14, 56);
    // Odd spots lighten the ground and even ones darken it, both so faintly that the colours of
    // the regions stay recognisable.
    canvas.ellipse(centre, radius, radius * 0.45).fill(i % 2 ? rgb(0xffffe0, 0.07f) : rgb(0x203040, 0.045f));
  }
  // The wide dark line goes first, so that 4 of its 30 pixels stay uncovered on either side of the
  // 22-pixel road.
  for (const auto& [width, color] : {std::pair{30, rgb(0x5a3c20, 0.1f)}, {22, rgb(0xd9b87a, 0.55f)}}) {
    canvas.line(kRoute).stroke(color, width);
  }
}

// The order of the strokes matters. The shore is drawn 14 wide on the outline, the fill then hides
// its inner half, and the last stroke takes 2 of the 7 pixels left outside, so 5 of shore remain
// visible.
void drawWater(Canvas& canvas, std::string_view outline, Color water, Color shore) {
  canvas.path(outline).stroke(shore, 14).fill(water).stroke(water.lighter(0.45f), 4);
}

void drawWaters(Canvas& canvas) {
  // One path stroked from wide to narrow leaves 5 pixels of shore and 4 of pale water on each side
  // of the river. It starts above the picture and ends below it, so that its ends do not show.
  canvas.path("M350 -10 Q300 60 326 130 Q348 190 300 250 Q250 320 290 380 Q310 420 280 450")
      .stroke(kShore, 38)
      .stroke(kSea.lighter(0.4f), 28)
      .stroke(kSea, 20);
  drawWater(canvas, "M1070 -10 Q1060 70 1110 120 Q1130 190 1230 190 Q1330 190 1350 120 Q1400 60 1380 -10 Z", kSea,
            kShore);
  drawWater(canvas, "M1170 450 Q1180 380 1250 386 Q1320 360 1380 392 Q1420 410 1410 450 Z", rgb(0x5aa6a0),
            rgb(0xb9c48c));
  drawWater(canvas, "M1640 372 Q1660 330 1740 334 Q1830 330 1846 372 Q1830 414 1740 414 Q1650 414 1640 372 Z",
            rgb(0xa5dcf2), kWhite);
  // Drawn after the lake, whose fill would cover the island. The grass lies 4 pixels higher than
  // the sand, so 17 pixels of sand show in front and 9 behind.
  canvas.ellipse({1230, 116}, 76, 44).stroke(kSea.lighter(0.45f), 10).fill(kShore);
  canvas.ellipse({1230, 112}, 58, 31).fill(kGrass);
  for (const Point& wave : {Point{1110, 40}, Point{1150, 70}, Point{1310, 50}, Point{1340, 84}, Point{1290, 168},
                            Point{1230, 412}, Point{1330, 408}}) {
    // Undoes the translation at the end of each turn; otherwise the waves' offsets would add up.
    const auto saved = canvas.save();
    canvas.translate(wave).path("M-12 0 Q-6 -6 0 0 Q6 -6 12 0").stroke(rgb(0xffffff, 0.7f), 2);
  }
  canvas.path("M1520 96 Q1546 130 1536 160 Q1530 190 1570 196").stroke(rgb(0x4a3038), 16).stroke(rgb(0xff6a1e), 9);
  // Still strokes the path of the line above, laying a bright core over the 16 and 9 pixel
  // strokes.
  canvas.stroke(rgb(0xffd04a), 3);
}

void drawFields(Canvas& canvas) {
  struct Field {
    Point centre;
    Color crop;
  };
  for (const Field& field : {Field{{545, 262}, rgb(0xecc75a)}, Field{{600, 300}, rgb(0x8fbf45)},
                             Field{{500, 312}, rgb(0xb98a50)}, Field{{556, 350}, rgb(0xecc75a)}}) {
    const auto saved = canvas.save();
    // The transformations act on the shape in reverse order: the square is turned first and
    // flattened afterwards, which makes it look as if it lay on the ground.
    canvas.translate(field.centre).scale(1, 0.62).rotate(40);
    canvas.rect(-38, -38, 76, 76, 8).fill(field.crop).stroke(field.crop.darker(0.25f), 3);
    // Six furrows, at -27, -16, -5, 6, 17 and 28.
    for (double x = -27; x < 30; x += 11) canvas.line({{x, -30}, {x, 30}}).stroke(field.crop.darker(0.14f), 3);
  }
}

// The shape is drawn 100 units high and scaled. A mountain of height 84 is drawn at 0.84 and keeps
// trees about 50 pixels away.
Standing mountain(Point foot, double height, Color rock, Color cap) {
  return {
      foot, height * 0.6, [=](Canvas& canvas) {
        constexpr std::string_view kOutline =
            "M-80 0 L-46 -52 L-34 -48 L-6 -100 L6 -98 L36 -50 L46 -54 L82 0 Q0 20 -80 0 Z";
        const auto saved = canvas.save();
        canvas.translate(foot).scale(height / 100);
        canvas.ellipse({14, 2}, 88, 16).fill(rgb(0x14301f, 0.18f));
        canvas.path(kOutline).stroke(rock.darker(0.5f), 4).fill(Brush::vertical(-100, 10, rock.lighter(0.3f), rock));
        // The clip holds the cap and the shaded side within the outline, as both of their paths
        // reach beyond it.
        canvas.clip().path("M-40 -58 L-20 -66 L-12 -54 L0 -68 L14 -56 L22 -66 L40 -60 L0 -130 Z").fill(cap);
        canvas.path("M0 -102 L-6 -70 L10 -44 L0 -20 L18 16 L100 16 L60 -102 Z").fill(rgb(0x201838, 0.26f));
      }};
}

// The inner functions copy only the pointer, so the stem must outlive the result, as a string
// literal does. The model is sculpted when it is drawn, not here.
Standing building(const char* stem, int level, Point foot) {
  return {foot, 46, [=](Canvas& canvas) {
            kCamera.zoomed(9.5)
                .shootWithShadow(sculpt([=](Spot ground) { Blueprint::raise(ground, stem, level); }))
                .drawOn(canvas, foot);
          }};
}

// Placed by hand and not tested against route or water. Their order here matters little, since
// land() sorts by foot, but they must be in the list before the woods are planted, so that trees
// keep out of their clearings.
std::vector<Standing> landmarks() {
  constexpr Color kCrag = rgb(0xa0958a), kAsh = rgb(0x66505a), kLava = rgb(0xff7a24), kIce = rgb(0x93a8c8);
  return {
      building("hall", 2, {66, 140}),           building("hut", 1, {196, 326}),
      building("watchtower", 1, {452, 330}),    building("hut", 1, {636, 108}),
      building("mine", 3, {776, 160}),          building("barracks", 3, {700, 356}),
      building("watchtower", 4, {1046, 344}),   building("treasury", 3, {1166, 128}),
      building("bombard", 5, {1480, 336}),      building("keep", 5, {1700, 356}),
      building("hall", 10, {1868, 262}),        mountain({880, 96}, 84, kCrag, kWhite),
      mountain({1000, 64}, 66, kCrag, kWhite),  mountain({872, 176}, 62, kCrag, kWhite),
      mountain({972, 330}, 72, kCrag, kWhite),  mountain({950, 420}, 80, kCrag, kWhite),
      mountain({1080, 430}, 58, kCrag, kWhite), mountain({1530, 112}, 100, kAsh, kLava),
      mountain({1432, 78}, 56, kAsh, kAsh),     mountain({1500, 426}, 60, kAsh, kLava),
      mountain({1660, 110}, 88, kIce, kWhite),  mountain({1760, 66}, 60, kIce, kWhite),
      mountain({1880, 110}, 92, kIce, kWhite),
  };
}

// Reads the painted ground back and takes a spot for water when its blue exceeds its red by more
// than 0.2. The sea's 0xd6 against 0x4a differs by about 0.55 and is wet; the snow's 0xf8 against
// 0xf0 differs by 0.03 and is dry. Feet may lie below the picture, hence the clamping to its edge.
bool isDryLand(const Image& land, Point foot) {
  const auto isWet = [&](Point at) {
    const Color color =
        land.get(std::clamp(static_cast<int>(at.x), 0, kWidth - 1), std::clamp(static_cast<int>(at.y), 0, kHeight - 1));
    return color.b > color.r + 0.2f;
  };
  return !isWet(foot) && !isWet(foot + Point{-14, 0}) && !isWet(foot + Point{14, 0}) && !isWet(foot + Point{0, -12});
}

/// Woods grow where the noise is high, each of the kinds of its region.
void plantWoods(const Image& land, std::vector<Standing>& scenery) {
  // Each kind is modelled and shot once; the many trees are then only copies of its picture.
  const auto shoot = [](const std::function<void(Spot)>& build) {
    return kCamera.zoomed(10).shootWithShadow(sculpt(build));
  };
  const Picture oak = shoot([](Spot ground) { leafyTree(ground, 1, kLeaves); });
  const Picture birch = shoot([](Spot ground) { leafyTree(ground, 2, kAutumnLeaves); });
  const Picture pine = shoot([](Spot ground) { pineTree(ground); });
  const Picture snowyPine = shoot([](Spot ground) { pineTree(ground, Paint{rgb(0xb5d8d4), Finish::Thatch}); });
  const Picture shrub = shoot([](Spot ground) { bush(ground, 0.9); });
  const Picture rocks = shoot([](Spot ground) { boulders(ground, 1); });
  const Picture cinders = shoot([](Spot ground) { boulders(ground, 2, Paint{rgb(0x5a4a52), Finish::Mottled}); });
  struct Region {
    // A region reaches from the end of the one before it to this x, so the regions must stand in
    // ascending order.
    double until;
    // The noise that a spot must reach to be planted: the lower, the denser the wood.
    double openness;
    // A kind may be listed more than once to be picked more often.
    std::vector<const Picture*> kinds;
  };
  // The last region ends far beyond the picture, so that the search below finds a region for every
  // foot; its result is dereferenced without a check.
  const Region regions[] = {{330, 0.5, {&oak, &oak, &shrub}},    {490, 0.15, {&oak, &pine, &oak}},
                            {780, 0.55, {&birch, &oak, &shrub}}, {1120, 0.42, {&pine, &pine, &rocks}},
                            {1390, 0.5, {&shrub, &shrub, &oak}}, {1580, 0.6, {&cinders}},
                            {2 * kWidth, 0.45, {&snowyPine}}};

  Dice dice(2);
  for (int i = 0; i < 1800; ++i) {
    // All rolls of a try come before the tests, so a refused try uses as many as a planted one.
    const Point foot{dice.roll(0, kWidth), dice.roll(10, kHeight + 16)};
    const Region& region = *std::ranges::find_if(regions, [&](const Region& each) { return foot.x < each.until; });
    const Picture& picture = *region.kinds[dice.pick(static_cast<int>(region.kinds.size()))];
    // The trees planted so far are in the list too, which keeps them at least 21 pixels apart.
    const bool crowded = std::ranges::any_of(
        scenery, [&](const Standing& other) { return distance(foot, other.foot) < other.clearing; });
    // Keeps the woods off the fields and off the island in the lake.
    const bool farmed = distance(foot, {550, 310}) < 96 || distance(foot, {1230, 116}) < 90;
    if (crowded || farmed || hidesRoute(foot) || !isDryLand(land, foot)) continue;
    if (noise(foot.x / 90, foot.y / 70) < region.openness) continue;
    // The picture is captured by value because the originals end with this function, while the
    // drawing happens later, in land().
    scenery.push_back({foot, 21, [foot, picture](Canvas& canvas) { picture.drawOn(canvas, foot); }});
  }
}

Image land() {
  Canvas canvas(kWidth, kHeight);
  drawGround(canvas);
  drawWaters(canvas);
  drawFields(canvas);
  std::vector<Standing> scenery = landmarks();
  // Planted once the waters are painted, because isDryLand looks for their colours, and before any
  // scenery is drawn, whose colours would be mistaken for the ground's.
  plantWoods(canvas.image(), scenery);
  // A foot further down is nearer to the viewer and has to cover what stands behind it.
  std::ranges::stable_sort(scenery, {}, [](const Standing& each) { return each.foot.y; });
  for (const Standing& each : scenery) each.draw(canvas);
  return canvas.image();
}

/// One tile of the shadow that the window's boards cast on the land. It is the same from side to side, so that the
/// tiles show no seams.
Image shadow() {
  const auto brown = [](float opacity) { return rgb(0x4a2a14, opacity); };
  Canvas canvas(kTileWidth, kHeight);
  // The shade fades out within the top 9 percent, about 40 rows, and returns over the last 7
  // percent, about 31 rows. The gradient runs straight down, so neighbouring tiles match.
  canvas.rect(0, 0, kTileWidth, kHeight)
      .fill(Brush::linear({0, 0}, {0, kHeight},
                          {{0, brown(0.5f)}, {0.09, brown(0)}, {0.93, brown(0)}, {1, brown(0.4f)}}));
  return canvas.image();
}

/// The ring that turns under the chosen stage.
Image marker() {
  constexpr Point kCentre{64, 64};
  Canvas canvas(128, 128);
  // The glow fades from half its radius to nothing at 62 pixels, 2 short of the picture's edge, so
  // it is not cut off. Glow and star share the picture's centre, which keeps the ring from
  // wobbling as it turns.
  canvas.circle(kCentre, 62).fill(Brush::radial(kCentre, 62, {{0.5, rgb(0xfffbe0, 0.95f)}, {1, rgb(0xfffbe0, 0)}}));
  canvas.star(kCentre, 54, 40, 12).fill(rgb(0xffd23c)).stroke(rgb(0xb0661a), 2);
  return canvas.image();
}

const Painter kCampaignMap("wars_map", [](Sheet& sheet) {
  sheet.add("wars_land", land());
  sheet.add("wars_shadow", shadow());
  sheet.add("wars_marker", marker());
});

}  // namespace
}  // namespace content::art
