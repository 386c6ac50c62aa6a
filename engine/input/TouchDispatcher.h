#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// A finger, in design points. Its id is stable from its beginning to its end.
struct Touch {
  int id = 0;
  Point location;
  Point previousLocation;
  Point startLocation;
};

/// The touches that changed together.
using Touches = std::span<Touch* const>;

class TouchHandler {
 public:
  /// A targeted handler claims a touch by returning true, and then hears the rest of it.
  virtual bool ccTouchBegan(Touch*) { return false; }
  virtual void ccTouchMoved(Touch*) {}
  virtual void ccTouchEnded(Touch*) {}
  virtual void ccTouchCancelled(Touch*) {}
  /// The handler was taken off the dispatcher, so the touches that it claimed will never end for it.
  virtual void onTouchesLost() {}

  /// A standard handler hears every touch that no targeted one swallowed.
  virtual void ccTouchesBegan(Touches) {}
  virtual void ccTouchesMoved(Touches) {}
  virtual void ccTouchesEnded(Touches) {}
  virtual void ccTouchesCancelled(Touches) {}

 protected:
  ~TouchHandler() = default;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// What the host reports of one finger.
struct TouchInput {
  int id;
  Point location;  ///< Design points.
};

class Layer;

/// Offers touches to the targeted handlers and then to the standard ones, each by ascending priority with ties in the
/// order of registration. Layers are not owned; one that is added during a dispatch hears the next.
class TouchDispatcher {
 public:
  void addTargeted(Layer* layer, int priority, bool swallows);
  void addStandard(Layer* layer, int priority);
  void remove(const Layer* layer);

  /// Input for a finger that is not down, or a second beginning of one that is, is dropped.
  void dispatch(TouchPhase phase, std::span<const TouchInput> inputs);
  /// Cancels every finger that is down.
  void cancelAll();

 private:
  struct Registration {
    Layer* layer;  ///< Null once removed.
    int priority;
    bool targeted;
    bool swallows;
    std::vector<int> claimed;
  };
  using Registrations = std::vector<std::shared_ptr<Registration>>;

  struct Finger {
    Touch touch;
    bool swallowed = false;
  };

  void add(Registration registration);
  static void offerToTargeted(const Registrations& handlers, TouchPhase phase, Finger& finger);

  Registrations handlers_;
  std::map<int, Finger> fingers_;
};

TouchDispatcher& touchDispatcher();

}  // namespace engine
