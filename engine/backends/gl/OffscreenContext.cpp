/*
 * Sets up EGL without a window system: create opens the display, picks a config and makes a
 * surface in memory, then calls lose to make the first context. Display, config and surface
 * outlive that context, so lose replaces nothing else.
 */
#include "engine/backends/gl/OffscreenContext.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace engine {

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height) {
  // Owned from the start, so each early return runs the destructor on whatever has been made so
  // far.
  std::unique_ptr<OffscreenContext> made(new OffscreenContext);
  made->display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (!made->display_ || !eglInitialize(made->display_, nullptr, nullptr)) return nullptr;

  // clang-format off
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
  // clang-format on
  EGLint count = 0;
  // eglChooseConfig can succeed without a match, so the count is tested as well.
  if (!eglChooseConfig(made->display_, wanted, &made->config_, 1, &count) || count == 0) return nullptr;

  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  made->surface_ = eglCreatePbufferSurface(made->display_, made->config_, size);
  return made->surface_ && made->lose() ? std::move(made) : nullptr;
}

OffscreenContext::~OffscreenContext() {
  if (!display_) return;
  // EGL puts off destroying a context that is still current, so it is released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  if (surface_) eglDestroySurface(display_, surface_);
  // The display stays initialised: ending it unloads the driver, whose statics then look like leaks.
}

bool OffscreenContext::lose() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, version);
  return context_ && eglMakeCurrent(display_, surface_, surface_, context_);
}

}  // namespace engine
