#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "engine/graphics/SpriteFrame.h"

/// The stock actions. Durations are seconds; each result dies at the end of the frame unless it is run or held.
///
///     node->runAction(sequence({spawn({moveBy(1, {0, 40}), fadeOut(1)}), call({this, &Form::onRisen})}));
namespace engine::actions {

IntervalAction* moveTo(float duration, Point position);
IntervalAction* moveBy(float duration, Point delta);
/// Moves by `delta` in a number of parabolic hops.
IntervalAction* jumpBy(float duration, Point delta, float height, int jumps);
IntervalAction* scaleTo(float duration, float scale);
/// Turns the shorter way round.
IntervalAction* rotateTo(float duration, float degrees);
IntervalAction* rotateBy(float duration, float degrees);
/// From transparent to opaque, whatever the opacity was.
IntervalAction* fadeIn(float duration);
/// From opaque to transparent, whatever the opacity was.
IntervalAction* fadeOut(float duration);
IntervalAction* delay(float duration);
/// Shows the frames on a sprite and leaves the last one. A null frame keeps the picture before it.
IntervalAction* animate(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame);

/// Runs the action with its progress bent by the curve: `ease(moveTo(...), easing::sineIn)`.
IntervalAction* ease(IntervalAction* action, std::function<float(float)> curve);

Action* call(Callback<> callback);

/// One after the other. Nulls are left out, here and in `spawn`.
Action* sequence(const std::vector<Action*>& steps);
/// All at once, until the last is done.
Action* spawn(const std::vector<Action*>& parts);
Action* repeat(Action* action, int times);
/// Never done.
Action* repeatForever(Action* action);

}  // namespace engine::actions
