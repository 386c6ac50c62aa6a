#pragma once

#include <string>
#include <utility>

#include "engine/app/View.h"
#include "engine/graphics/Batcher.h"
#include "engine/scene/Node.h"

namespace engine {

/// Runs one scene, frame by frame.
class Director {
 public:
  Director();

  View& view() { return view_; }
  /// The design size once one is set, in points and in pixels alike.
  Size getWinSize() const { return view_.getDesignSize(); }

  /// Makes this the running scene at the next frame, in place of any other.
  void runScene(Scene* scene) { nextScene_ = scene; }
  Scene* getRunningScene() const { return runningScene_; }
  /// A tree of the host's own, drawn above whichever scene runs.
  Node& overlay() { return *overlay_; }
  /// Ends the running scene at the next frame; the host then closes.
  void end() { ending_ = true; }
  /// The same, for a game that cannot go on, such as one whose content it cannot use. The host tells the user why.
  void endForFault(std::string reason) {
    if (fault_.empty()) fault_ = std::move(reason);
    end();
  }
  bool hasEnded() const { return ended_; }
  /// Empty unless the game was ended for a fault; otherwise the first reason given.
  const std::string& fault() const { return fault_; }

  void setFrameInterval(double seconds) { frameInterval_ = seconds; }
  double getFrameInterval() const { return frameInterval_; }
  /// No frame runs until `startAnimation`, and the first one after it has no elapsed time.
  void stopAnimation() { animating_ = false; }
  void startAnimation();

  /// `update`, then `draw`.
  void runFrame(float seconds);
  /// Posted tasks, actions, timers, the change of scene, and the end of the objects that nobody holds.
  void update(float seconds);
  /// Does nothing without a renderer.
  void draw();
  /// Of the last `draw`.
  Batcher::Statistics drawStatistics() const { return batcher_.statistics(); }

  /// Sets the renderer up again in a new context. Every texture is then blank until it is filled again: see
  /// `TextureCache::reloadAll` and `Texture::setPixels`.
  void restoreContext();

 private:
  void switchScene(RefPtr<Scene> scene);

  View view_;
  Batcher batcher_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  RefPtr<Node> overlay_;
  double frameInterval_ = 1.0 / 60;
  bool animating_ = true;
  bool justResumed_ = false;
  bool ending_ = false;
  bool ended_ = false;
  std::string fault_;
};

Director& director();

}  // namespace engine
