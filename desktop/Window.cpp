/*
 * Opens the window with its OpenGL ES context and converts between window units and pixels. SDL's
 * video part is a member declared before the window and the context, so it starts first and shuts
 * down last.
 */
#include "desktop/Window.h"

#include <string>

#include "desktop/host/Options.h"

namespace desktop {

Window::Video::Video() {
  // Input handles fingers itself, and without this hint SDL would report each touch as a mouse
  // event too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const std::string driver = SDL_Init(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : "";
  // With no display SDL falls back to a window that nobody can see.
  if (driver.empty() || driver == "offscreen" || driver == "dummy") {
    // A constructor that throws gets no destructor call, so SDL has to be shut down here.
    SDL_Quit();
    throw Failure("there is no display to open a window on; tovra-drive plays without one");
  }
}

Window::Window(int width, int height) {
  // These attributes only affect windows created after them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_.reset(SDL_CreateWindow("Tovra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) throw Failure(std::string("cannot open an OpenGL ES 2.0 window: ") + SDL_GetError());
  SDL_GL_SetSwapInterval(1);
}

engine::Size Window::frameSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_.get(), &width, &height);
  // At least 1, so that no caller divides by zero.
  return {std::max(width, 1), std::max(height, 1)};
}

engine::Point Window::toPixels(engine::Point point) const {
  int width = 0;
  SDL_GetWindowSize(window_.get(), &width, nullptr);
  // One factor, taken from the widths, serves both axes: a window 960 units and 1920 pixels wide
  // turns (100, 50) into (200, 100).
  return point * (frameSize().width / static_cast<float>(std::max(width, 1)));
}

}  // namespace desktop
