/*
 * Draws the altar from a body alone and, on each onProc step, asks the scene to add the defending
 * hero until defenceHeroOut is set.
 */
#include "kesh/world/buildings/Building_HeroAltar.h"

#include "kesh/world/PlayerScene.h"

namespace kesh {

Building_HeroAltar::Building_HeroAltar(PlayerScene& scene, const BuildingInfo& row)
    : LayeredBuilding(scene, row, BUILDINGTYPE_HEROALTAR) {}

void Building_HeroAltar::init(int id, int x, int y) {
  addBody(imageName("_2"), {.shakes = false, .hopsCentered = false});
  Building::init(id, x, y);
}

void Building_HeroAltar::onProc(int ms) {
  Building::onProc(ms);
  if (!scene_.defenceHeroOut) scene_.addDefenceHero();
}

}  // namespace kesh
