#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "desktop/Window.h"
#include "engine/input/TouchDispatcher.h"

namespace desktop {

/// Turns mouse, wheel, touch screen and keyboard into what a phone would give the game.
class Input {
 public:
  explicit Input(const Window& window) : window_(window) {}

  void handle(const SDL_Event& event);
  /// Carries a pinch of the wheel on; once a frame.
  void update(float seconds);

 private:
  /// Two fingers on either side of the pointer, which stay down while the wheel turns.
  struct Pinch {
    engine::Point center;
    float spread;
    float wantedSpread;
    float idleSeconds = 0;
  };

  engine::Point toDesign(int x, int y) const;
  void onMouse(engine::TouchPhase phase, int x, int y);
  void onFinger(engine::TouchPhase phase, const SDL_TouchFingerEvent& finger);
  void onWheel(float notches);
  static void onKey(const SDL_KeyboardEvent& key);
  void sendPinch(engine::TouchPhase phase) const;
  void endPinch();

  const Window& window_;
  std::optional<Pinch> pinch_;
  std::vector<std::optional<SDL_FingerID>> fingers_;
  bool mouseDown_ = false;
};

}  // namespace desktop
