#pragma once

#include <array>

#include "builder/art/Props.h"

namespace content::art {

/// In the order of a unit's frames.
enum class Action { Attack, Walk, Idle, Cheer };

/// One frame of an action.
struct Moment {
  /// The troop table states the same counts.
  static int framesOf(Action action) { return action == Action::Walk ? 6 : 4; }

  /// Swings from -1 to 1 and back once in the action.
  double swing(double lateDegrees = 0) const { return sine(360.0 * frame / framesOf(action) - lateDegrees); }
  /// This frame's value during an attack, and `otherwise` in the other actions.
  double attacking(std::array<double, 4> values, double otherwise = 0) const {
    return action == Action::Attack ? values[frame] : otherwise;
  }
  double stride() const { return action == Action::Walk ? swing() : 0; }
  /// How far the body is lifted: by a step, a breath or a jump for joy.
  double lift() const;

  Action action = Action::Idle;
  int frame = 0;
};

/// How a two-legged figure is built and dressed, and how far its arms are raised in the four frames of its attack.
struct Physique {
  Paint skin, shirt, legs;
  double girth = 1;
  std::array<double, 4> rightArm = {110, 165, 70, 10};
  std::array<double, 4> leftArm = {40, 50, 20, 10};
};

/// Where clothes and tools go on a figure. What a hand holds points up from it.
struct Rig {
  Spot hips, head, rightHand, leftHand;
};

inline constexpr double kHeadRadius = 0.56;
inline constexpr Paint kFairSkin{rgb(0xf7c59a)};
inline constexpr Paint kTanSkin{rgb(0xcf9162)};

/// Legs, trunk and arms. The head is left to the caller.
Rig biped(Spot ground, Moment moment, const Physique& physique);
/// A place on a ball of this radius, facing outward: so far to the left of its front, and so far up.
Spot onBall(Spot centre, double radius, double leftDegrees, double upDegrees);
void eyes(Spot centre, double radius, double size = 1, double apartDegrees = 24, double upDegrees = 0);
void humanHead(Spot head, Paint skin, Paint hair);

}  // namespace content::art
