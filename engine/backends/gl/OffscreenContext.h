#pragma once

#include <memory>

namespace engine {

/// An OpenGL ES 2.0 context that draws into memory and needs no display. It is current for as long as it lives.
class OffscreenContext {
 public:
  /// Null when the machine has no driver for one.
  static std::unique_ptr<OffscreenContext> create(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// Puts a new context in place of this one, as a phone does: every GL object is gone.
  bool lose();

 private:
  OffscreenContext() = default;

  void* display_ = nullptr;
  void* config_ = nullptr;
  void* surface_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
