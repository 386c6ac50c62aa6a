/*
 * Makes the ready actions. Moves, scales, rotations and fades are tweens, which work out each
 * state from the value read at the start, so rounding errors do not add up over the frames.
 * Sequences and spawns run other actions and report the time that these leave over, which keeps a
 * chain exact whatever the frame length. A repeat is a sequence of one part.
 */
#include "engine/actions/Actions.h"

#include <cmath>
#include <optional>

#include "engine/scene/Sprite.h"

namespace engine::actions {
namespace {

/// Reads a value off the target when it starts, and shows each progress in terms of that value.
template <class Read, class Show>
class Tween final : public IntervalAction {
 public:
  Tween(float duration, Read read, Show show) : IntervalAction(duration), read_(read), show_(std::move(show)) {}
  void update(float progress) override { show_(*getTarget(), from_, progress); }

 private:
  void onStart() override {
    IntervalAction::onStart();
    // Read anew at every start, so a repeated move goes on from where the last round ended: three
    // rounds of moveBy 10 from x 0 end at 30.
    from_ = std::invoke(read_, *getTarget());
  }

  Read read_;
  Show show_;
  std::invoke_result_t<Read, Node&> from_{};
};

template <class Read, class Show>
IntervalAction* tween(float duration, Read read, Show show) {
  return make<Tween<Read, Show>>(duration, read, std::move(show));
}

/// Exactly `to` at the end.
template <class T>
T blend(T from, T to, float progress) {
  // The sum can miss `to` by a rounding error, so the end is returned as given.
  return progress == 1 ? to : from + (to - from) * progress;
}

Point scaleOf(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }

void setScale(Node& node, Point scale) {
  node.setScaleX(scale.x);
  node.setScaleY(scale.y);
}

IntervalAction* fade(float duration, float from, float to) {
  return tween(duration, &Node::getOpacity, [=](Node& node, std::uint8_t, float t) {
    // A curve may overshoot the range of 0 to 1, and casting a float that does not fit the byte is
    // undefined.
    node.setOpacity(static_cast<std::uint8_t>(std::clamp(blend(from, to, t), 0.0f, 255.0f)));
  });
}

class Animate final : public IntervalAction {
 public:
  // The base is initialised before the members, so the size is read before the frames are moved
  // away.
  Animate(std::vector<RefPtr<SpriteFrame>> frames, float delay)
      : IntervalAction(delay * static_cast<float>(frames.size())), frames_(std::move(frames)) {}

  void update(float progress) override {
    // The negated test refuses NaN as well as negative progress, neither of which can be cast to
    // an index.
    if (!sprite_ || !(progress >= 0)) return;
    // With 4 frames, progress 0.5 reaches 3, so the third is showing; progress 1 reaches 5, which
    // the loop caps at 4. A curve that runs backwards brings no earlier frame back.
    const auto reached = static_cast<std::size_t>(progress * static_cast<float>(frames_.size())) + 1;
    for (; shown_ < std::min(reached, frames_.size()); ++shown_) sprite_->setFrame(frames_[shown_]);
  }

 private:
  void onStart() override {
    IntervalAction::onStart();
    sprite_ = dynamic_cast<Sprite*>(getTarget());
    shown_ = 0;
  }

  std::vector<RefPtr<SpriteFrame>> frames_;
  Sprite* sprite_ = nullptr;
  std::size_t shown_ = 0;
};

// Drives the inner action through update alone and never steps it, so its own clock stands still.
// The inner action ends at whatever the curve gives for 1.
class Ease final : public IntervalAction {
 public:
  Ease(IntervalAction* inner, std::function<float(float)> curve)
      : IntervalAction(inner->getDuration()), inner_(inner), curve_(std::move(curve)) {}

  void update(float progress) override {
    inner_->update(curve_(progress));
    // Without steps the inner action cannot end by itself, so its target is cleared here.
    if (progress == 1) inner_->stop();
  }

 private:
  void onStart() override {
    IntervalAction::onStart();
    inner_->start(getTarget());
  }
  void onStop() override { inner_->stop(); }

  RefPtr<IntervalAction> inner_;
  std::function<float(float)> curve_;
};

class Call final : public Action {
 public:
  explicit Call(Callback<> callback) : callback_(std::move(callback)) {}

 private:
  float advance(float seconds) override {
    callback_();
    // A call takes no time; the whole step goes on to what follows in the same frame.
    return seconds;
  }

  Callback<> callback_;
};

/// An action made of others, which stop with it.
class Group : public Action {
 public:
  explicit Group(const std::vector<Action*>& parts) {
    for (Action* part : parts) {
      // Null parts are skipped, so a list may hold them.
      if (part) parts_.emplace_back(part);
    }
  }

 protected:
  void onStop() override {
    // Parts that are not running have no target, and stop does nothing to them.
    for (Action* part : parts_) part->stop();
  }

  std::vector<RefPtr<Action>> parts_;
};

/// Runs its parts in turn, for a number of rounds or for ever. Time that one part leaves over goes to the next.
class Sequence final : public Group {
 public:
  Sequence(const std::vector<Action*>& parts, std::optional<int> rounds) : Group(parts), rounds_(rounds) {}

 private:
  void onStart() override {
    round_ = 0;
    current_ = 0;
    if (!isOver()) parts_.front()->start(getTarget());
  }

  float advance(float seconds) override {
    // No leftover is negative, so the first wrap of a frame always goes on; a second one with the
    // same time left waits for the next frame.
    float leftAtLastWrap = kUnfinished;
    while (!isOver()) {
      // With parts of 0.2 and 0.3 seconds, a step of 0.25 ends the first and gives the second 0.05
      // at once.
      seconds = parts_[current_]->step(seconds);
      if (seconds < 0) return kUnfinished;
      current_ = (current_ + 1) % parts_.size();
      if (current_ == 0 && rounds_) ++round_;
      if (isOver()) break;
      if (!getTarget()) return kUnfinished;  // That part stopped the whole.
      parts_[current_]->start(getTarget());
      // An endless round that takes no time would never give the frame back.
      if (current_ == 0 && !rounds_ && std::exchange(leftAtLastWrap, seconds) == seconds) return kUnfinished;
    }
    // An endless sequence without parts also gets here, and never ends.
    return rounds_ ? seconds : kUnfinished;
  }

  // With 0 rounds or fewer it is over before its first part starts.
  bool isOver() const { return parts_.empty() || (rounds_ && round_ >= *rounds_); }

  std::optional<int> rounds_;
  int round_ = 0;
  std::size_t current_ = 0;
};

class Spawn final : public Group {
 public:
  using Group::Group;

 private:
  void onStart() override {
    for (Action* part : parts_) part->start(getTarget());
  }

  float advance(float seconds) override {
    float left = seconds;
    for (Action* part : parts_) {
      // A finished part has no target and its step would return a negative number for ever, so it
      // is skipped. One unfinished part makes the minimum negative; parts of 0.2 and 0.5 stepped
      // by 0.6 leave 0.1.
      if (!part->isDone()) left = std::min(left, part->step(seconds));
    }
    return left;
  }
};

}  // namespace

IntervalAction* moveTo(float duration, Point position) {
  return tween(duration, &Node::getPosition,
               [=](Node& node, Point from, float t) { node.setPosition(blend(from, position, t)); });
}

IntervalAction* moveBy(float duration, Point delta) { return jumpBy(duration, delta, 0, 0); }

IntervalAction* jumpBy(float duration, Point delta, float height, int jumps) {
  return tween(duration, &Node::getPosition, [=](Node& node, Point from, float t) {
    const float hop = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // The parabola is 0 at both ends of a hop and reaches the full height at its middle. With 2
    // jumps that is at t 0.25 and 0.75; at t 1 the hop is 0 again, so the node lands on from +
    // delta.
    node.setPosition(from + delta * t + Point(0, height * 4 * hop * (1 - hop)));
  });
}

IntervalAction* scaleTo(float duration, float scale) {
  return tween(duration, scaleOf,
               [=](Node& node, Point from, float t) { setScale(node, blend(from, Point(scale, scale), t)); });
}

IntervalAction* rotateTo(float duration, float degrees) {
  return tween(duration, &Node::getRotation, [=](Node& node, float from, float t) {
    // The remainder lies between -180 and 180, so the node turns the shorter way: 350 to 10 goes
    // up by 20. The last step sets 10 rather than 370.
    node.setRotation(t == 1 ? degrees : from + std::remainder(degrees - from, 360.0f) * t);
  });
}

IntervalAction* rotateBy(float duration, float degrees) {
  return tween(duration, &Node::getRotation,
               [=](Node& node, float from, float t) { node.setRotation(from + degrees * t); });
}

IntervalAction* fadeIn(float duration) { return fade(duration, 0, kOpaque); }

IntervalAction* fadeOut(float duration) { return fade(duration, kOpaque, 0); }

// A single null frame makes the whole interval last `duration`.
IntervalAction* delay(float duration) { return animate({nullptr}, duration); }

IntervalAction* animate(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame) {
  return make<Animate>(std::move(frames), delayPerFrame);
}

IntervalAction* ease(IntervalAction* action, std::function<float(float)> curve) {
  return make<Ease>(action, std::move(curve));
}

Action* call(Callback<> callback) { return make<Call>(std::move(callback)); }

Action* sequence(const std::vector<Action*>& steps) { return make<Sequence>(steps, 1); }

Action* spawn(const std::vector<Action*>& parts) { return make<Spawn>(parts); }

Action* repeat(Action* action, int times) { return make<Sequence>(std::vector{action}, times); }

Action* repeatForever(Action* action) { return make<Sequence>(std::vector{action}, std::nullopt); }

}  // namespace engine::actions
