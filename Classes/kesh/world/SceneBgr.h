#pragma once

#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"

namespace kesh {

class PlayerScene;

/// The landscape under the base.
class SceneBgr {
 public:
  void init(PlayerScene& scene);
  /// Starts the landscape's animation again, after a change of scene has stopped it.
  void ResumeBgAnimation();

 private:
  engine::RefPtr<engine::Node> holder_;
  engine::RefPtr<engine::AnimationManager> animations_;
};

}  // namespace kesh
