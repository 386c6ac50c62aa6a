/*
 * Pure functions of progress without state; elasticIn is elasticOut turned round.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

float linear(float t) { return t; }

float sineIn(float t) { return t < 1 ? 1 - std::cos(t * kPi / 2) : 1; }

float sineOut(float t) { return std::sin(t * kPi / 2); }

float sineInOut(float t) { return (1 - std::cos(t * kPi)) / 2; }

float backOut(float t) {
  constexpr float kOvershoot = 1.7f;
  const float rest = t - 1;
  // At 0, rest is -1 and the bracket is -2.7 + 1.7, so the result is 0.
  return 1 + rest * rest * ((kOvershoot + 1) * rest + kOvershoot);
}

float elasticIn(float t, float period) { return 1 - elasticOut(1 - t, period); }

// The swing still has a size of 2^-10 at 1, so the end is given outright.
float elasticOut(float t, float period) { return t < 1 ? 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / period) : 1; }

}  // namespace engine::easing
