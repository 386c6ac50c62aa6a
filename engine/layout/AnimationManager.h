#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

class AnimationDelegate {
 public:
  /// A timeline ran to its end. One that another replaced is not reported.
  virtual void completedAnimationSequenceNamed(std::string_view name) = 0;

 protected:
  ~AnimationDelegate() = default;
};

/// How one property of one node moves through a timeline.
struct Track {
  using Value = std::array<float, 2>;

  struct Key {
    float time;
    Value value;
    float (*easing)(float);  ///< Of the way from the key before to this one.
  };

  RefPtr<Node> node;  ///< Null for the root, which holds the manager.
  void (*apply)(Node&, Value);
  std::vector<Key> keys;  ///< At least one, by time.

  Value valueAt(float time) const;
};

struct Timeline {
  std::string name;
  std::string next;  ///< Starts when this one ends; its own name makes it loop.
  float duration = 0;
  std::vector<Track> tracks;
};

/// Plays the timelines of one loaded layout, one at a time, as an action of the layout's root.
class AnimationManager : public Ref {
 public:
  /// The root holds the manager. One that is held beyond the root's end plays nothing.
  static AnimationManager* attachTo(Node& root, std::vector<Timeline> timelines);
  ~AnimationManager() override;

  /// Not owned.
  void setDelegate(AnimationDelegate* delegate) { delegate_ = delegate; }
  /// Shows the timeline's first moment at once. An unknown name is logged and changes nothing.
  void runTimeline(std::string_view name);
  /// The empty text when none runs.
  std::string_view getRunningTimeline() const;

 private:
  class Link;
  class Playback;

  void show(const Timeline& timeline, float time);
  void finish(const Timeline& timeline);

  Node* root_ = nullptr;
  std::vector<Timeline> timelines_;
  const Timeline* current_ = nullptr;
  RefPtr<Action> playback_;
  AnimationDelegate* delegate_ = nullptr;
};

}  // namespace engine
