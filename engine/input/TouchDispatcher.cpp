/*
 * Tracks the fingers that are down and routes their touches to layers. dispatch updates each
 * finger, offers it to the targeted handlers, and then gives the standard ones all unswallowed
 * touches in one call. Registrations are shared between handlers_ and the copy that a running
 * dispatch walks, so a removal shows there at once through the null layer, and claims last from
 * one dispatch to the next.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

struct PhaseHandlers {
  void (TouchHandler::*targeted)(Touch*);
  void (TouchHandler::*standard)(Touches);
};

/// By phase. A targeted handler's beginning has a result, and so stands apart.
constexpr PhaseHandlers kPhaseHandlers[] = {
    {nullptr, &TouchHandler::ccTouchesBegan},
    {&TouchHandler::ccTouchMoved, &TouchHandler::ccTouchesMoved},
    {&TouchHandler::ccTouchEnded, &TouchHandler::ccTouchesEnded},
    {&TouchHandler::ccTouchCancelled, &TouchHandler::ccTouchesCancelled},
};

// The phase is the index, so the table's rows have to follow the order of TouchPhase.
const PhaseHandlers& handlersOf(TouchPhase phase) { return kPhaseHandlers[static_cast<int>(phase)]; }

bool isLast(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

}  // namespace

void TouchDispatcher::addTargeted(Layer* layer, int priority, bool swallows) {
  add({layer, priority, true, swallows, {}});
}

void TouchDispatcher::addStandard(Layer* layer, int priority) { add({layer, priority, false, false, {}}); }

void TouchDispatcher::add(Registration registration) {
  // A layer has one registration at a time: a second one replaces the first, targeted or standard,
  // and the claims of the first are lost.
  remove(registration.layer);
  // upper_bound lands behind equal priorities: among 0, 0 and 5, a new 0 goes in at index 2.
  const auto behind = std::ranges::upper_bound(handlers_, registration.priority, {}, &Registration::priority);
  handlers_.insert(behind, std::make_shared<Registration>(std::move(registration)));
}

void TouchDispatcher::remove(const Layer* layer) {
  const auto found = std::ranges::find(handlers_, layer, &Registration::layer);
  if (found == handlers_.end()) return;
  (*found)->layer = nullptr;
  handlers_.erase(found);
}

void TouchDispatcher::dispatch(TouchPhase phase, std::span<const TouchInput> inputs) {
  const Registrations handlers = handlers_;
  std::vector<Touch*> unswallowed;
  for (const auto& [id, location] : inputs) {
    // Both sides are true for a beginning of a finger that is down, and both false for other input
    // of one that is not; either is dropped.
    if (fingers_.contains(id) == (phase == TouchPhase::Began)) continue;
    Finger& finger = fingers_.try_emplace(id, Finger{{id, location, location, location}}).first->second;
    // A finger at (10, 10) that moves to (14, 10) gets (10, 10) as its previous location. For a
    // new finger both are the same point.
    finger.touch.previousLocation = std::exchange(finger.touch.location, location);
    offerToTargeted(handlers, phase, finger);
    if (!finger.swallowed) unswallowed.push_back(&finger.touch);
  }

  for (const auto& handler : handlers) {
    if (unswallowed.empty() || handler->targeted || !handler->layer) continue;
    // The reference keeps the layer alive if its own handler removes and releases it.
    const RefPtr<Layer> layer(handler->layer);
    (layer.get()->*handlersOf(phase).standard)(unswallowed);
  }

  if (!isLast(phase)) return;
  // The erasing comes last because the handlers were given pointers to touches inside this map.
  for (const TouchInput& input : inputs) fingers_.erase(input.id);
}

void TouchDispatcher::offerToTargeted(const Registrations& handlers, TouchPhase phase, Finger& finger) {
  const int id = finger.touch.id;
  for (const auto& handler : handlers) {
    if (!handler->targeted || !handler->layer) continue;
    const RefPtr<Layer> layer(handler->layer);
    if (phase == TouchPhase::Began) {
      if (!layer->ccTouchBegan(&finger.touch)) continue;
      handler->claimed.push_back(id);
      // The mark stays with the finger, so the rest of it is kept from the others even if this handler leaves.
      finger.swallowed = handler->swallows;
      // A claim that does not swallow lets the search go on, so several handlers can claim the
      // same finger.
      if (finger.swallowed) return;
    } else if (std::ranges::find(handler->claimed, id) != handler->claimed.end()) {
      // The claim is given up before the call, so it is already gone while the handler runs.
      if (isLast(phase)) std::erase(handler->claimed, id);
      (layer.get()->*handlersOf(phase).targeted)(&finger.touch);
    }
  }
}

void TouchDispatcher::cancelAll() {
  std::vector<TouchInput> inputs;
  inputs.reserve(fingers_.size());
  // The inputs are collected first because dispatch erases from fingers_.
  for (const auto& [id, finger] : fingers_) inputs.push_back({id, finger.touch.location});
  dispatch(TouchPhase::Cancelled, inputs);
}

TouchDispatcher& touchDispatcher() {
  static Singleton<TouchDispatcher> instance;
  return instance.get();
}

}  // namespace engine
