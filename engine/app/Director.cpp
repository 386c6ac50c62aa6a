/*
 * Drives each frame: update advances the scheduler and switches scenes, then draw visits the
 * running scene and, above it, the overlay. Requests to run a scene or to end are only stored, and
 * take effect in a later update.
 */
#include "engine/app/Director.h"

#include "engine/core/MainThread.h"
#include "engine/core/Singleton.h"

namespace engine {

Director::Director() : overlay_(Node::create()) { overlay_->onEnter(); }

void Director::startAnimation() {
  animating_ = true;
  justResumed_ = true;
}

void Director::runFrame(float seconds) {
  update(seconds);
  draw();
}

void Director::update(float seconds) {
  if (!animating_ || ended_) return;
  if (ending_) {
    // A scene still waiting is dropped, so ending wins over a change of scene.
    nextScene_.reset();
    switchScene(nullptr);
    ended_ = true;
  } else {
    runPostedTasks();
    scheduler().update(std::exchange(justResumed_, false) ? 0 : seconds);
    // Comes after the scheduler, so a scene asked for by an action starts in this same frame.
    if (nextScene_) switchScene(std::move(nextScene_));
  }
  Ref::drainAutoreleased();
}

void Director::draw() {
  if (!animating_ || !renderer()) return;
  batcher_.begin(*renderer(), view_);
  if (runningScene_) runningScene_->visit(batcher_);
  overlay_->visit(batcher_);
  batcher_.end();
}

void Director::restoreContext() {
  Texture::forgetHandles();
  if (renderer()) renderer()->restoreContext();
}

void Director::switchScene(RefPtr<Scene> scene) {
  if (runningScene_) {
    runningScene_->onExit();
    runningScene_->cleanup();
  }
  runningScene_ = std::move(scene);
  if (runningScene_) runningScene_->onEnter();
}

Director& director() {
  static Singleton<Director> instance;
  return instance.get();
}

}  // namespace engine
