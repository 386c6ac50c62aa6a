#pragma once

#include "engine/app/Application.h"
#include "engine/core/Geometry.h"

/// What the game does at launch, on leaving and regaining the foreground, and at its end.
class GameApplication : public engine::Application {
 public:
  /// Null before launch.
  static GameApplication* current();
  /// The smallest size in points that contains 960 by 640 and has the shape of a window of that many pixels.
  static engine::Size designSizeFor(engine::Size window);

  ~GameApplication() override;

  bool didFinishLaunching() override;
  void didEnterBackground() override;
  void willEnterForeground() override;
  /// Ends and reports an attack that is under way, and closes the chat connection.
  void willTerminate();
};
