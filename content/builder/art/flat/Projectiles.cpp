// All that flies through the air in a battle. The game takes it to point up, and turns it.

#include "builder/art/Frames.h"
#include "builder/art/Props.h"
#include "builder/art/clay/Camera.h"

namespace content::art {
namespace {

constexpr Camera kSideOn{4, 40, 1, kPortraitCamera.sun};
// The origin is at the centre, so a turn about the frame's middle is a turn about the builder's
// spot.
constexpr Box kAroundOrigin{-16, -16, 32, 32};

/// A frame whose middle is the spot that the builder is given.
Frame inFlight(const std::function<void(Spot)>& build) {
  // High enough for what hangs below the spot: the longest dart reaches down 2.4, which leaves 0.6
  // above the ground.
  constexpr double kHeight = 3;
  Picture picture = kSideOn.shoot(sculpt([&build](Spot ground) { build(ground.up(kHeight).turned(kFacingViewer)); }));
  // Takes the lift back out in pixels, so the spot lands on the frame's middle again.
  picture.top -= static_cast<int>(kSideOn.projection()(kUp * kHeight).y);
  return picture.framed(kAroundOrigin);
}

Frame dart(double length, Paint feathers) {
  return inFlight([=](Spot tip) { arrow(tip.up(-length), length, feathers); });
}

/// A ball with a tail of fire.
Frame comet(double radius, Paint core, int flicker = 0) {
  return inFlight([=](Spot middle) {
    middle.ball(radius, core);
    // The flame points down because the ball flies up. Its tilt repeats after three frames and its
    // length after two, so a run of six loops without a jump.
    flame(middle.at(-radius, 0).rolled(180 + 6 * sine(flicker * 120)), radius * (3 + 0.3 * (flicker % 2)));
  });
}

Frame bomb(int flicker) {
  return inFlight([flicker](Spot middle) {
    middle.ball(0.34, kIron);
    // The fuse hangs 30 degrees off straight down, and the flame at its end switches between 0.3
    // and 0.4.
    flame(middle.rolled(150).cylinder(0.09, 0.44, kCopper), 0.3 + 0.1 * (flicker % 2));
  });
}

Frame coin(int turn) {
  return inFlight([turn](Spot middle) {
    // Seven frames make half a turn, which is enough because both faces of the coin are alike.
    const Spot face = middle.turned(turn * 180.0 / 7).pitched(90);
    face.up(-0.04).cylinder(0.36, 0.08, kYellow);
    face.ring(0.36, 0.07, kGold);
  });
}

Frame droplet(int wobble) {
  return inFlight([wobble](Spot middle) {
    // As it widens it gets lower: at 1.1 wide it is 0.91 high. One full wave spans the seven
    // frames.
    const double squash = 1 + 0.12 * sine(wobble * 360.0 / 7);
    middle.scaled(squash, squash, 1 / squash)
        .lathe({{0, -0.35}, {0.2, -0.29}, {0.32, -0.12}, {0.31, 0.08}, {0.16, 0.32}, {0, 0.55}}, kElixir);
  });
}

Frame debris(int number) {
  constexpr Paint kRemains[] = {kRock, kWood, kOrange, kPlaster};
  // Sizes repeat after 7 and paints after 4, so a pair would recur only after 28, more than the 23
  // drawn.
  return inFlight([&](Spot middle) { middle.rock(0.1 + 0.01 * (number % 7), number, kRemains[number % 4]); });
}

const Painter kProjectiles("scenemov001", [](Sheet& sheet) {
  const auto addRun = [&sheet](const char* prefix, int frames, const std::function<Frame(int)>& draw) {
    for (int number = 1; number <= frames; ++number) sheet.add(numbered(prefix, number), draw(number));
  };
  sheet.add("jian01", dart(1.3, kRed));
  // It is 0.4 shorter than the arrow in flight, as if that much were stuck in the target.
  sheet.add("jian01_end", inFlight([](Spot wound) { arrow(wound.up(-0.9), 0.9, kRed); }));
  sheet.add("jian03", dart(1.3, kGreen));
  sheet.add("jian02", dart(2.4, kRed));
  // The number is ignored, so both frames are alike.
  addRun("fkd", 2, [](int) { return dart(2.4, kBlue); });
  addRun("zd", 2, [](int) { return dart(1.6, kYellow); });

  sheet.add("bomb001", comet(0.26, kIron));
  sheet.add("bomb003", comet(0.28, kLamplight));
  sheet.add("bomb006", comet(0.36, kLamplight));
  sheet.add("bomb004", bomb(0));
  addRun("bomb004_", 4, bomb);
  addRun("bomb005_", 6, [](int flicker) { return comet(0.42, kIron, flicker); });
  addRun("gspd", 4, [](int flicker) { return comet(0.42, kCopper, flicker); });

  addRun("gold", 7, coin);
  addRun("oil", 7, droplet);
  addRun("buildingbomb_", 23, debris);
});

}  // namespace
}  // namespace content::art
