/*
 * Draws a collector and plays its idle animation on a hidden layer that is shown only for the time
 * it runs. onProc alternates between counting down a wait and watching for the animation's end,
 * with idlePlaying_ telling which of the two is on. Derived classes change the machinery, the
 * waits and the condition for working.
 */
#include "kesh/world/buildings/Building_Resource.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/Sprites.h"

namespace kesh {

Building_Resource::Building_Resource(PlayerScene& scene, const BuildingInfo& row)
    : LayeredBuilding(scene, row, BUILDINGTYPE_RESOURCE) {}

Building_Resource::~Building_Resource() = default;

void Building_Resource::init(int id, int x, int y) {
  addShadowAndBody();
  addMachinery();
  idleAnimate_ = engine::actions::animate(numberedFrames(imageName("_4_"), 0, info.frameNums), kFrameSeconds);
  idleSprite = addLayer(imageName("_4_0"), {.depth = 2, .steady = false});
  idleSprite->setVisible(false);
  // The first wait is this short for every kind of collector.
  idleWait_ = Building_Resource::nextIdleWait();
  Building::init(id, x, y);
}

// A building without a record counts as working.
bool Building_Resource::isWorking() const { return !record || isComplete(); }

int Building_Resource::nextIdleWait() const {
  constexpr int kShortestWaitMs = 3000;
  // A looping collector does not wait; others wait 3000 to 7999 ms.
  return info.aniLoop ? 0 : kShortestWaitMs + static_cast<int>(lrand48() % kWaitSpreadMs);
}

void Building_Resource::onProc(int ms) {
  Building::onProc(ms);
  if (LogicInfo::getSingleton()->isAttackMode() || !isWorking()) return;
  if (!idlePlaying_) {
    idleWait_ -= ms;
    if (idleWait_ > 0) return;
    // The next wait is drawn now but counts down only once the animation has ended.
    idleWait_ = nextIdleWait();
    playIdle(true);
  } else if (idleAnimate_->isDone()) {
    // A looping animation starts again at once, others hide the layer.
    playIdle(info.aniLoop);
  }
}

void Building_Resource::playIdle(bool play) {
  idlePlaying_ = play;
  idleSprite->setVisible(play);
  if (play) idleSprite->runAction(idleAnimate_);
}

void Building_Resource::onBuilding(bool) {
  if (!idlePlaying_ || idleAnimate_->isDone()) return;
  idleSprite->stopAction(idleAnimate_);
  idlePlaying_ = false;
}

}  // namespace kesh
