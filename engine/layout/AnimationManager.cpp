/*
 * Plays keyframed timelines through an action that runs on the layout's root. While it runs, the
 * action samples the tracks at the current time and writes the values to their nodes. At the end
 * it starts the timeline named as next, if there is one, and then tells the delegate. A link
 * attached to the root holds the manager and clears its root pointer when the root goes.
 */
#include "engine/layout/AnimationManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Track::Value Track::valueAt(float time) const {
  // Finds the first key later than time, so of several keys at one time the last one counts and
  // the divisor below is above zero. Linear keys of 10 at 0 s and 30 at 2 s give t = 0.25 and the
  // value 15 at 0.5 s. Before the first key and after the last, their values hold.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == keys.end()) return last.value;
  const float t = next->easing((time - last.time) / (next->time - last.time));
  return {std::lerp(last.value[0], next->value[0], t), std::lerp(last.value[1], next->value[1], t)};
}

/// What the root holds; it tells the manager when the root is gone.
class AnimationManager::Link : public Ref {
 public:
  explicit Link(AnimationManager* manager) : manager_(manager) {}
  // The body runs before manager_ is released, so the manager still exists here even if this link
  // is its last holder.
  ~Link() override { manager_->root_ = nullptr; }

 private:
  RefPtr<AnimationManager> manager_;
};

class AnimationManager::Playback : public IntervalAction {
 public:
  Playback(AnimationManager& manager, const Timeline& timeline)
      : IntervalAction(timeline.duration), manager_(manager), timeline_(timeline) {}

  void update(float progress) override {
    manager_.show(timeline_, progress * timeline_.duration);
    // Stays last, after the final values are shown, because finish() may replace this playback
    // with the next one.
    if (progress == 1) manager_.finish(timeline_);
  }

 private:
  AnimationManager& manager_;
  const Timeline& timeline_;
};

AnimationManager* AnimationManager::attachTo(Node& root, std::vector<Timeline> timelines) {
  auto* manager = make<AnimationManager>();
  manager->root_ = &root;
  // current_ and the playback point into this vector, so it must not change once a timeline has
  // run.
  manager->timelines_ = std::move(timelines);
  auto* link = new Link(manager);
  root.setAttachment(link);
  link->release();  // Not left to the end of the frame: it must die with the root.
  return manager;
}

AnimationManager::~AnimationManager() = default;

void AnimationManager::runTimeline(std::string_view name) {
  const auto timeline = std::ranges::find(timelines_, name, &Timeline::name);
  if (timeline == timelines_.end()) return logMissing("timeline", name);
  if (!root_) return;
  root_->stopAction(playback_);
  current_ = &*timeline;
  playback_ = root_->runAction(make<Playback>(*this, *timeline));
  show(*timeline, 0);
}

std::string_view AnimationManager::getRunningTimeline() const {
  return current_ && playback_->getTarget() ? std::string_view(current_->name) : std::string_view();
}

void AnimationManager::show(const Timeline& timeline, float time) {
  for (const Track& track : timeline.tracks) track.apply(track.node ? *track.node : *root_, track.valueAt(time));
}

void AnimationManager::finish(const Timeline& timeline) {
  // The delegate may drop the layout during the callback; this keeps the manager, and with it the
  // timeline whose name is passed, until the end. The next line does the same for a delegate that
  // is a Ref.
  const RefPtr<AnimationManager> self(this);
  const RefPtr<Ref> target = dynamic_cast<Ref*>(delegate_);
  current_ = nullptr;
  // Comes before the callback, so a timeline that the delegate starts replaces this one instead of
  // being replaced by it.
  if (!timeline.next.empty()) runTimeline(timeline.next);
  if (delegate_) delegate_->completedAnimationSequenceNamed(timeline.name);
}

}  // namespace engine
