#pragma once

namespace engine {

/// Curves from (0, 0) to (1, 1).
namespace easing {

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
/// Overshoots, then settles.
float backOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);

}  // namespace easing
}  // namespace engine
