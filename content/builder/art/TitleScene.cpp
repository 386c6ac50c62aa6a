// The picture behind the loading screen: a village on a morning, and its army setting out.

#include "builder/art/Noise.h"
#include "builder/art/buildings/Blueprint.h"
#include "builder/art/buildings/Walls.h"
#include "builder/art/units/Figures.h"

namespace content::art {
namespace {

// Paints one 960 by 640 picture from back to front: sky, three ranges of hills, a path, the
// village, the army, and last the bushes in the corners. Nothing sorts by depth, so the order of
// the calls decides what covers what. What stands on the ground goes through place, which sculpts
// a model, shoots it with its shadow and sizes it by how far down the picture its foot is.
constexpr int kWidth = 960, kHeight = 640;
constexpr Camera kCamera{17, 1, 1, {0.7, -0.05, 0.712}};

void drawSky(Canvas& canvas) {
  canvas.rect(0, 0, kWidth, kHeight)
      .fill(Brush::linear({0, 0}, {0, 380}, {{0, rgb(0x3f9be0)}, {0.6, rgb(0xa5dcf2)}, {1, rgb(0xfff0c8)}}));
  canvas.fill(Brush::radial({110, 170}, 340, {{0, rgb(0xfffbe0, 0.9f)}, {1, rgb(0xfffbe0, 0)}}));
  for (const Point& cloud : {Point{150, 120}, Point{820, 90}, Point{640, 235}, Point{300, 250}}) {
    const auto saved = canvas.save();
    // The clip keeps just what lies above the cloud's foot and so gives the puffs a flat
    // underside: the middle one reaches from -58 to 22 and is cut at 0. The scale falls from 1.075
    // at y 90 to 0.675 at y 250, so clouds shrink towards the horizon.
    canvas.translate(cloud).scale(1.3 - cloud.y / 400).rect(-120, -80, 240, 80).clip();
    for (int i = -2; i <= 2; ++i) {
      canvas.circle({i * 36.0, std::abs(i) * 9.0 - 18}, 40 - 7 * std::abs(i) + 3 * i)
          .fill(Brush::vertical(-50, 0, kWhite, rgb(0xdfeefa)));
    }
  }
}

void drawHills(Canvas& canvas, double top, double height, double width, Color near, Color far) {
  std::vector<Point> outline = {{kWidth, kHeight}, {0, kHeight}};
  // The top doubles as the second noise coordinate, which gives each range its own outline. Steps
  // of 4 land exactly on 960, so the ridge meets the right edge.
  for (double x = 0; x <= kWidth; x += 4) outline.push_back({x, top + height * noise(x / width, top)});
  canvas.polygon(outline).fill(Brush::vertical(top, top + height + 200, far, near));
}

/// Things further down the picture are nearer, and so larger.
void place(Canvas& canvas, Point foot, double size, const std::function<void(Spot)>& build) {
  // A foot must lie below 200, or the zoom falls to zero or less. At size 1 a foot at 425 gives
  // 225 / 7.5 = 30.
  constexpr double kHorizon = 200;
  kCamera.zoomed(size * (foot.y - kHorizon) / 7.5).shootWithShadow(sculpt(build)).drawOn(canvas, foot);
}

void drawVillage(Canvas& canvas) {
  for (int i = 0; i < 22; ++i) {
    place(canvas, {i * 46 + 20 * scatter(i, 1) - 10, 356.0 + i % 3 * 8}, 0.85, [i](Spot ground) {
      // The pines are settled first, so of the numbers 1, 8 and 15 that pass the autumn test, 15
      // is a pine and just 1 and 8 change colour.
      i % 3 == 0 ? pineTree(ground) : leafyTree(ground, i, i % 7 == 1 ? kAutumnLeaves : kLeaves);
    });
  }
  struct Plot {
    const char* stem;
    int level;
    Point foot;
  };
  // Listed from the farthest foot to the nearest, 392 to 455, because later buildings paint over
  // earlier ones. A stem without a Blueprint makes raise throw.
  constexpr Plot kPlots[] = {{"lab", 4, {655, 392}},   {"keep", 4, {295, 395}}, {"barracks", 3, {790, 415}},
                             {"hut", 1, {185, 418}},   {"hall", 7, {480, 420}}, {"watchtower", 4, {70, 440}},
                             {"cannon", 3, {905, 455}}};
  for (const Plot& plot : kPlots) {
    place(canvas, plot.foot, 0.92, [&plot](Spot ground) { Blueprint::raise(ground.turned(8), plot.stem, plot.level); });
  }
  for (const double x : {150, 690}) {
    place(canvas, {x - 60, 468}, 0.8, [](Spot ground) {
      const Spot row = ground.turned(-kFacingViewer);
      for (int post = 0; post < 5; ++post) wallPost(row.at(-2 * post, 0), 3);
      for (int joint = 0; joint < 4; ++joint) wallJoint(row.at(-2 * joint, 0), 3);
    });
  }
}

void drawArmy(Canvas& canvas) {
  struct Marcher {
    Figure figure;
    Moment moment;
    Point foot;
  };
  constexpr Marcher kMarchers[] = {
      {mossback, {Action::Walk, 1}, {135, 535}},   {irontusk, {Action::Walk, 4}, {835, 540}},
      {emberWitch, {Action::Idle, 0}, {690, 532}}, {ranger, {Action::Walk, 1}, {272, 535}},
      {pickpaw, {Action::Cheer, 0}, {595, 548}},   {squire, {Action::Cheer, 0}, {362, 556}},
  };
  for (const Marcher& marcher : kMarchers) {
    const double heading = kFacingViewer + (kWidth / 2.0 - marcher.foot.x) / 12;
    place(canvas, marcher.foot, 1, [&](Spot ground) { marcher.figure(ground.turned(heading), marcher.moment); });
  }
  place(canvas, {485, 556}, 1.25, [](Spot ground) { warden(ground.turned(kFacingViewer + 8), {Action::Cheer, 0}); });
  // The two flyers bypass place: at y 265 it would zoom by less than 9, and it would lay a shadow
  // on the sky.
  kCamera.zoomed(42).shoot(sculpt([](Spot ground) { skybarge(ground.turned(-30), {}); })).drawOn(canvas, {850, 265});
  kCamera.zoomed(36)
      .shoot(sculpt([](Spot ground) {
        sunhawk(ground.turned(100), {Action::Walk, 1});
      }))
      .drawOn(canvas, {125, 275});
}

const Painter kTitleScene("loading", [](Sheet& sheet) {
  Canvas canvas(kWidth, kHeight);
  drawSky(canvas);
  drawHills(canvas, 225, 110, 110, rgb(0xc8e2e0), rgb(0x8fb0dc));
  drawHills(canvas, 290, 55, 170, rgb(0xb6d68c), rgb(0x74b28a));
  drawHills(canvas, 340, 12, 300, kGrass.darker(0.08f), rgb(0xb0d25e));
  canvas.path("M430 430 Q380 520 230 640 L740 640 Q540 520 480 430 Z")
      .fill(Brush::vertical(430, kHeight, kEarth.lighter(0.3f), kEarth));
  drawVillage(canvas);
  drawArmy(canvas);
  // These feet lie below the canvas, which ends at 640, so the edge cuts off the lower part of
  // each bush.
  for (const Point& corner : {Point{20, 660}, Point{110, 690}, Point{940, 665}, Point{850, 695}}) {
    place(canvas, corner, 1, [](Spot ground) { bush(ground, 1, kLeaves.darker(0.15f)); });
  }
  sheet.add("title_scene", canvas.image());
});

}  // namespace
}  // namespace content::art
