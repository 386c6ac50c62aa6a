/*
 * Translates SDL events into touches and keys for the engine, and sends typed text to an open
 * dialog. The mouse acts as one finger, and touch screen fingers pass through with numbers of
 * their own. The wheel has no touch of its own, so it starts a pinch of two made-up fingers:
 * handle sets the spread that is wanted, and update moves the fingers towards it each frame and
 * lifts them once the wheel rests. Pressing or releasing the left button ends a pinch at once.
 */
#include "desktop/Input.h"

#include <algorithm>

#include "desktop/host/DesktopPlatform.h"
#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"

namespace desktop {
namespace {

using engine::Point;
using engine::TouchPhase;

// Real fingers are numbered from 3 upwards, so they never share an id with the mouse or the pinch.
enum TouchId { kMouse, kPinchLeft, kPinchRight, kFirstFinger };

// The distance of each pinch finger from the centre at the start, so the two begin 200 apart.
constexpr float kPinchSpread = 100;
constexpr float kZoomPerNotch = 1.15f;
constexpr float kPinchRate = 18;  // Per second, of the way that is left.
constexpr float kPinchLinger = 0.25f;

void send(TouchPhase phase, std::initializer_list<engine::TouchInput> touches) {
  engine::touchDispatcher().dispatch(phase, touches);
}

}  // namespace

void Input::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = event.button.state == SDL_PRESSED;
      // Comes before the mouse touch is sent, so that the game does not see a third finger join
      // the pinch.
      endPinch();
      return onMouse(mouseDown_ ? TouchPhase::Began : TouchPhase::Ended, event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
      return onMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
    case SDL_MOUSEWHEEL:
      return onWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
      return onFinger(TouchPhase::Began, event.tfinger);
    case SDL_FINGERMOTION:
      return onFinger(TouchPhase::Moved, event.tfinger);
    case SDL_FINGERUP:
      return onFinger(TouchPhase::Ended, event.tfinger);
    case SDL_KEYDOWN:
      return onKey(event.key);
    case SDL_TEXTINPUT:
      if (Dialog* dialog = DesktopPlatform::openDialog()) dialog->type(event.text.text);
      return;
    default:
      return;
  }
}

void Input::update(float seconds) {
  if (!pinch_) return;
  // Covers a share of the remaining way: at 60 frames a second 18 / 60 = 0.3, so from 100 towards
  // 115 the spread goes to 104.5, then 107.65. The limit of 1 keeps a frame longer than 1/18
  // second from overshooting the target.
  pinch_->spread += (pinch_->wantedSpread - pinch_->spread) * std::min(1.0f, kPinchRate * seconds);
  sendPinch(TouchPhase::Moved);
  pinch_->idleSeconds += seconds;
  if (pinch_->idleSeconds > kPinchLinger) endPinch();
}

Point Input::toDesign(int x, int y) const { return engine::director().view().frameToDesign(window_.toPixels({x, y})); }

void Input::onMouse(TouchPhase phase, int x, int y) { send(phase, {{kMouse, toDesign(x, y)}}); }

void Input::onFinger(TouchPhase phase, const SDL_TouchFingerEvent& finger) {
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad moves the mouse.
  // A finger keeps its slot while it is down, as the slot's index makes its touch id. A new finger
  // takes a freed slot first and a new one at the end otherwise: with two fingers as 3 and 4,
  // lifting the first lets the next one be 3 again. The last event empties the slot but still goes
  // out under its id.
  auto slot = std::ranges::find(fingers_, finger.fingerId);
  if (slot == fingers_.end()) slot = std::ranges::find(fingers_, std::optional<SDL_FingerID>());
  if (slot == fingers_.end()) slot = fingers_.emplace(slot);
  *slot = phase != TouchPhase::Ended ? std::optional(finger.fingerId) : std::nullopt;

  const engine::Size frame = window_.frameSize();
  // SDL gives finger positions as fractions of the window from 0 to 1, so they are scaled to
  // pixels here and do not go through toDesign.
  const Point location = engine::director().view().frameToDesign({finger.x * frame.width, finger.y * frame.height});
  send(phase, {{kFirstFinger + static_cast<int>(slot - fingers_.begin()), location}});
}

void Input::onWheel(float notches) {
  if (mouseDown_) return;
  if (!pinch_) {
    // The centre is taken once, at the first notch, and stays there when the pointer moves during
    // the pinch.
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    pinch_ = {toDesign(x, y), kPinchSpread, kPinchSpread};
    sendPinch(TouchPhase::Began);
  }
  // Notches multiply, so two of them ask for 100 * 1.15 * 1.15 = 132.25, and negative ones shrink
  // the spread. The limits are 12.5 and 800.
  pinch_->wantedSpread =
      std::clamp(pinch_->wantedSpread * std::pow(kZoomPerNotch, notches), kPinchSpread / 8, kPinchSpread * 8);
  pinch_->idleSeconds = 0;
}

void Input::onKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  Dialog* dialog = DesktopPlatform::openDialog();
  if (!dialog) {
    // Repeats are ignored, so that holding Escape goes back only once.
    if (code == SDLK_ESCAPE && !key.repeat) engine::keyDispatcher().dispatch(engine::Key::Back);
  } else if (code == SDLK_ESCAPE || code == SDLK_RETURN || code == SDLK_KP_ENTER) {
    dialog->close(code != SDLK_ESCAPE);
  } else if (code == SDLK_BACKSPACE) {
    dialog->eraseCharacter();
  }
}

// Needs a pinch under way. With the centre at x = 480 and a spread of 115 the fingers are at 365
// and 595.
void Input::sendPinch(TouchPhase phase) const {
  const Point half(pinch_->spread, 0);
  send(phase, {{kPinchLeft, pinch_->center - half}, {kPinchRight, pinch_->center + half}});
}

/// Cancelled rather than ended, so that a button under one of the two fingers is not pressed.
void Input::endPinch() {
  if (pinch_) sendPinch(TouchPhase::Cancelled);
  pinch_.reset();
}

}  // namespace desktop
