#pragma once

namespace engine {

/// The life cycle of the app, as the host reports it. There is one at a time.
class Application {
 public:
  Application() { current_ = this; }
  virtual ~Application() { current_ = nullptr; }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Null until one is constructed.
  static Application* current() { return current_; }

  /// Launches. From then on the host calls `Director::runFrame`.
  bool run() { return didFinishLaunching(); }

  virtual bool didFinishLaunching() = 0;
  virtual void didEnterBackground() = 0;
  virtual void willEnterForeground() = 0;

 private:
  static inline Application* current_ = nullptr;
};

}  // namespace engine
