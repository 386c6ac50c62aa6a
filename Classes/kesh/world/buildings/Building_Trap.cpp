/*
 * Waits for an attacker, shows itself, and goes off when a short fuse has burnt down. onProc
 * drives this in battle only: it searches while fuseMs_ is 0, counts down once the fuse is lit,
 * and stops for good when goOff sets spent. The spring flips units; other traps do area damage.
 */
#include "kesh/world/buildings/Building_Trap.h"

#include "engine/scene/Sprite.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

constexpr int kFuseMs = 500;
/// The one trap that throws; every other explodes, a spring of a higher level included.
constexpr int kSpringId = makeId(BUILDING_SPRING, 1);

}  // namespace

Building_Trap::Building_Trap(PlayerScene& scene, const BuildingInfo& row)
    : LayeredBuilding(scene, row, BUILDINGTYPE_TRAP) {}

void Building_Trap::init(int id, int x, int y) {
  addBody(info.ResName, {.steady = false});
  if (LogicInfo::getSingleton()->isNormalMode()) rangeCircle = addRangeCircle("area_white", info.AttackRange);
  Building::init(id, x, y);
}

void Building_Trap::setLogicPos(int x, int y) {
  LayeredBuilding::setLogicPos(x, y);
  // Placing the trap hides it again, so this has to follow the base call.
  if (LogicInfo::getSingleton()->isAttackMode()) bodySprite->setVisible(false);
}

int Building_Trap::getHeight() const {
  return bodySprite ? static_cast<int>(bodySprite->getContentSize().height) : Building::getHeight();
}

void Building_Trap::onProc(int ms) {
  Building::onProc(ms);
  if (spent || !LogicInfo::getSingleton()->isAttackMode()) return;
  if (fuseMs_ > 0) {
    // The step that lights the fuse does not shorten it. With steps of 200 ms it runs 500, 300,
    // 100, and the trap goes off on the third step after lighting.
    fuseMs_ -= ms;
    if (fuseMs_ <= 0) goOff();
    return;
  }
  const Cell center = getCenterCell();
  // The search doubles the range that it is given.
  if (scene_.findNearPerson(center.x, center.y, 0, reachOf(info.AttackRange) / 2, countAttackMode(), kAttackers)) {
    bodySprite->setVisible(true);
    fuseMs_ = kFuseMs;
  }
}

void Building_Trap::goOff() {
  fuseMs_ = 0;
  spent = true;
  bodySprite->setVisible(false);

  const Cell center = getCenterCell();
  const float reach = static_cast<float>(reachOf(info.AttackRange));
  if (buildingId == kSpringId) {
    scene_.procFlip(center.x, center.y, reach, kAttackers, bodySprite->getPositionX(), bodySprite->getPositionY());
    // The spring ends here, without damage or an explosion.
    return;
  }
  // The damage reaches one further than the range that the spring uses.
  scene_.procAOE(center.x, center.y, info.Damage, reach + 1, kAttackers, false, 0, true);
  const engine::Point blast = getAttackPos();
  scene_.addBoomEx("boom001", 0, static_cast<int>(blast.x), static_cast<int>(blast.y));
}

}  // namespace kesh
