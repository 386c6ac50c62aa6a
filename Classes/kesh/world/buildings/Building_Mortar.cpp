/*
 * Lays a top over the mortar that plays the firing animation and takes the hit effect. An attack
 * replays the animation built in init and sends a shell from the shared muzzle point.
 */
#include "kesh/world/buildings/Building_Mortar.h"

#include "engine/actions/Action.h"
#include "kesh/battle/Shot.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/world/Sprites.h"

namespace kesh {

Building_Mortar::Building_Mortar(PlayerScene& scene, const BuildingInfo& row)
    : Building_Attack(scene, row, BUILDINGTYPE_MORTAR) {}

Building_Mortar::~Building_Mortar() = default;

void Building_Mortar::init(int id, int x, int y) {
  constexpr int kFireFrames = 4;
  fireAnimate_ = fireAnimation(numberedFrames(imageName("_3_"), 0, kFireFrames));
  topSprite = addLayer(imageName("_3_0"), {.depth = 1, .leftAligned = true});
  Building_Attack::init(id, x, y);
}

void Building_Mortar::setBeAttackMode() {
  // A shake that is still running is not started anew by the next hit.
  if (!isShaking()) setBeAttackAni(*topSprite);
}

void Building_Mortar::onStartAttack() {
  // A building of another kind only plays the sound.
  if (kind() == BUILDING_MORTAR) {
    topSprite->runAction(fireAnimate_);
    fire(mortarShell(), mortarMuzzle());
  }
  SoundMgr::getSingleton()->playEffect("building_attack_10201_0.mp3");
}

}  // namespace kesh
