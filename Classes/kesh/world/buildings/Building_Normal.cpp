/*
 * Draws a building as a body with a shadow and takes its height from the body's picture. A derived
 * class passes its own class code through the second constructor.
 */
#include "kesh/world/buildings/Building_Normal.h"

#include "engine/scene/Sprite.h"

namespace kesh {

Building_Normal::Building_Normal(PlayerScene& scene, const BuildingInfo& row)
    : Building_Normal(scene, row, BUILDINGTYPE_NORMAL) {}

Building_Normal::Building_Normal(PlayerScene& scene, const BuildingInfo& row, int code)
    : LayeredBuilding(scene, row, code) {}

void Building_Normal::init(int id, int x, int y) {
  addShadowAndBody();
  Building::init(id, x, y);
}

int Building_Normal::getHeight() const {
  // Until init has added the body, the base class answers.
  return bodySprite ? static_cast<int>(bodySprite->getContentSize().height) : Building::getHeight();
}

}  // namespace kesh
