/*
 * Builds the body that the two-legged figures share and finds the places where things attach to
 * it. `biped` takes lift, stride and arm angles from the moment, draws from the ground up, and
 * returns hips, head and hands; a caller can then pass the head to `humanHead`, which places its
 * features with `onBall`.
 */
#include "builder/art/units/Rig.h"

namespace content::art {
namespace {

// `raised` counts from hanging: 0 is down, 90 straight ahead, 180 up.
Spot arm(Spot shoulder, double raised, double spread, const Physique& physique) {
  const Spot upper = shoulder.pitched(-raised).rolled(spread);
  upper.ball(0.19 * physique.girth, physique.shirt);
  upper.up(-0.48).cylinder(0.13 * physique.girth, 0.48, physique.shirt);
  const Spot hand = upper.up(-0.56);
  hand.ball(0.17 * physique.girth, physique.skin);
  // Undoes the spread, so that a tool's tilt does not depend on it.
  return hand.rolled(-spread).pitched(65).rolled(-18);
}

/// A stroke on a face, whose ends lie `bend` above its middle.
void curve(Spot middle, double halfWidth, double bend, Paint paint) {
  constexpr int kSteps = 8;
  for (int step = -kSteps; step <= kSteps; ++step) {
    const double along = static_cast<double>(step) / kSteps, across = along * halfWidth;
    // The square of `across` pulls the ends back along the head's roundness; a negative `bend`, as
    // for the brows, turns them down.
    middle.at(-across * across, across, bend * along * along).scaled(0.6, 1.6, 1).ball(0.022, paint);
  }
}

}  // namespace

double Moment::lift() const {
  switch (action) {
    case Action::Walk:
      // Highest in frames 0 and 3, when the legs pass each other, and near the ground when they
      // are apart.
      return 0.1 * (1 - std::abs(swing()));
    case Action::Idle:
      return 0.02 * swing();
    case Action::Cheer:
      return 0.2 * (1 + swing(90));
    default:
      return 0;
  }
}

Rig biped(Spot ground, Moment moment, const Physique& physique) {
  const double girth = physique.girth, stride = moment.stride();
  // The legs are 0.55 long, so unlifted feet stand on the ground.
  const Spot pelvis = ground.up(0.55 + moment.lift());
  for (const int side : {-1, 1}) {
    const Spot foot = pelvis.at(0, side * 0.2 * girth).pitched(side * stride * 42).up(-0.55);
    foot.up(0.1).cylinder(0.14 * girth, 0.5, physique.legs);
    foot.at(0.08, 0).scaled(1.35, 1, 1).dome(0.18 * girth, 0.26, physique.legs.darker(0.25));
  }
  // The trunk leans from here, after the legs, which keeps them out of the lean.
  const Spot hips = pelvis.pitched(moment.attacking({-4, -12, 14, 10}, moment.action == Action::Walk ? 6 : 0));
  hips.scaled(girth * 0.9, girth, 1)
      .lathe({{0, -0.1}, {0.46, -0.1}, {0.39, 0.2}, {0.39, 0.5}, {0.28, 0.72}, {0, 0.8}}, physique.shirt);

  const bool cheers = moment.action == Action::Cheer;
  const double waving = 120 + 12 * moment.swing(), spread = cheers ? 42 : 22;
  // When walking, each arm swings against the leg of its own side.
  const double right = cheers ? waving : moment.attacking(physique.rightArm, 35 - 28 * stride);
  const double left = cheers ? waving : moment.attacking(physique.leftArm, 20 + 28 * stride);
  const auto [leftShoulder, rightShoulder] = hips.up(0.56).pair(0.42 * girth);
  return {hips, hips.up(1.2).pitched(-12), arm(rightShoulder, right, spread, physique),
          arm(leftShoulder, left, spread, physique)};
}

Spot onBall(Spot centre, double radius, double leftDegrees, double upDegrees) {
  return centre.turned(leftDegrees).pitched(-upDegrees).at(radius, 0);
}

void eyes(Spot centre, double radius, double size, double apartDegrees, double upDegrees) {
  for (const int side : {-1, 1}) {
    const Spot eye = onBall(centre, radius, side * apartDegrees, upDegrees).scaled(size);
    eye.at(-0.01, 0).scaled(0.35, 0.9, 1.1).ball(0.125, kSnow);
    eye.at(0.015, -side * 0.015).scaled(0.4, 0.82, 1.1).ball(0.1, kSoot);
    eye.at(0.05, -0.025, 0.04).ball(0.026, kSnow);
  }
}

void humanHead(Spot head, Paint skin, Paint hair) {
  head.ball(kHeadRadius, skin);
  // Hair is the larger ball, but set back 0.1 its front is at 0.47, behind the face at 0.56.
  head.at(-0.1, 0, 0.07).ball(kHeadRadius + 0.01, hair);
  eyes(head, kHeadRadius);
  onBall(head, kHeadRadius, 0, -12).ball(0.08, skin.darker(0.05));
  for (const Spot& side : head.pair(0)) {
    onBall(side, kHeadRadius, 88, -8).ball(0.12, skin);
    onBall(side, kHeadRadius - 0.03, 40, -20).scaled(0.45, 1, 0.7).ball(0.1, {skin.color.mixed(kRed.color, 0.3f)});
    curve(onBall(side, kHeadRadius, 24, 21), 0.1, -0.03, hair);
  }
  curve(onBall(head, kHeadRadius, 0, -33), 0.15, 0.07, kRed.darker(0.45));
}

}  // namespace content::art
