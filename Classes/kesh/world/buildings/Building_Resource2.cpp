/*
 * Adds a layer of machinery that turns without end to a collector, and spaces out its idle
 * animations.
 */
#include "kesh/world/buildings/Building_Resource2.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/Sprites.h"

namespace kesh {

Building_Resource2::Building_Resource2(PlayerScene& scene, const BuildingInfo& row) : Building_Resource(scene, row) {}

void Building_Resource2::addMachinery() {
  constexpr int kLoopFrames = 6;
  loopSprite = addLayer(imageName("_3_0"), {.depth = 1, .steady = false});
  // In a battle the machinery stands still on its first frame.
  if (LogicInfo::getSingleton()->isAttackMode()) return;
  engine::Action* turn = engine::actions::animate(numberedFrames(imageName("_3_"), 0, kLoopFrames), kFrameSeconds);
  loopSprite->runAction(engine::actions::repeatForever(turn));
}

int Building_Resource2::nextIdleWait() const {
  constexpr int kShortestWaitMs = 5000;
  // 5000 to 9999 ms, whatever aniLoop says. The very first wait does not come from here.
  return kShortestWaitMs + static_cast<int>(lrand48() % kWaitSpreadMs);
}

}  // namespace kesh
