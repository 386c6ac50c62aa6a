#pragma once

#include "engine/actions/ActionManager.h"

namespace kesh {

/// Steps its actions faster or slower than the rest of the game.
class ActionManager_SpeedUp : public engine::ActionManager {
 public:
  void update(float seconds) override { ActionManager::update(seconds * speed); }

  float speed = 1;
};

}  // namespace kesh
