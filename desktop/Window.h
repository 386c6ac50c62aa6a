#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/Geometry.h"

namespace desktop {

/// The game's window, with a current OpenGL ES 2.0 context.
class Window {
 public:
  /// Throws `Failure`, also when there is no display to show it on.
  Window(int width, int height);

  /// In pixels, which on a dense screen are more than the window's own units.
  engine::Size frameSize() const;
  /// From the window's units, in which the mouse reports, to pixels.
  engine::Point toPixels(engine::Point point) const;
  void present() { SDL_GL_SwapWindow(window_.get()); }

 private:
  struct Video {
    Video();
    ~Video() { SDL_Quit(); }
  } video_;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context_{nullptr, SDL_GL_DeleteContext};
};

}  // namespace desktop
