/*
 * Pans and zooms the world node and converts screen points back to scene pixels and cells. The
 * node holds the real position and scale; zoom is a cached copy of its scale, and buildUI, when
 * present, is moved to follow it.
 */
#include <cmath>

#include "engine/actions/Actions.h"
#include "kesh/data/Ids.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {

// Ignored while the node runs an action, such as the scale animation from onScaleEnd. The second
// argument is the screen point relative to the node's origin, still in scaled pixels.
void PlayerScene::setScale(float scale, const engine::Point& screenPoint) {
  if (worldNode->numberOfRunningActions() > 0) return;
  worldNode->chgScaleEx(scale, screenPoint - worldNode->getPosition(), screenPoint);
  syncZoom();
}

void PlayerScene::syncZoom() {
  zoom = worldNode->getScale();
  if (!buildUI) return;
  buildUI->setScale(zoom);
  buildUI->setPosition(worldNode->getPosition());
}

void PlayerScene::setPosition(int x, int y) {
  if (worldNode->numberOfRunningActions() > 0) return;
  worldNode->chgPos(static_cast<float>(x), static_cast<float>(y));
  // Read back rather than reusing x and y, so the overlay follows whatever position the node
  // actually holds.
  const engine::Point position = worldNode->getPosition();
  if (buildUI) buildUI->setPosition({std::trunc(position.x), std::trunc(position.y)});
}

void PlayerScene::setCenterPos(float x, float y) {
  worldNode->chgCenterPos(x, y);
  if (buildUI) buildUI->setPosition(worldNode->getPosition());
}

void PlayerScene::centerOfBuilding(const Building& building) {
  // Scene coordinates are unscaled, so 300 at scale 0.5 becomes 150 before centring.
  const engine::Point center = building.getAttackPos() * worldNode->getScale();
  setCenterPos(center.x, center.y);
}

void PlayerScene::centerOfPoint(const engine::Point& cell) {
  const engine::Point center = countScenePos(cell) * worldNode->getScale();
  setCenterPos(center.x, center.y);
}

void PlayerScene::centerOfTownhall() {
  const Building* hall = firstBuilding([](const Building& building) { return building.kind() == BUILDING_TOWNHALL; });
  if (hall) centerOfBuilding(*hall);
}

void PlayerScene::onFixPos(float& x, float& y) const {
  if (worldNode) worldNode->fixPos(x, y);
}

void PlayerScene::keepCameraInsideMap() {
  if (!worldNode) return;
  const engine::Point position = worldNode->getPosition();
  worldNode->chgPos(position.x, position.y);
}

void PlayerScene::chgScaleMode(bool on) {
  worldNode->springBack = !on;
  zoomMode = on;
}

// Animates back down to the rest scale only when zoomed beyond it.
void PlayerScene::onScaleEnd() {
  if (zoom <= WorldSceneNode::kRestScale) return;
  worldNode->runAction(engine::actions::scaleTo(1.0f, WorldSceneNode::kRestScale));
}

engine::Point PlayerScene::screenToScene(const engine::Point& screenPoint) const {
  const engine::Point zoomed = screenPoint - worldNode->getPosition();
  // With the node at x -100 and zoom 2, screen x 51 gives 151 / 2 = 75.5, cut to 75.
  return {std::trunc(zoomed.x / zoom), std::trunc(zoomed.y / zoom)};
}

bool PlayerScene::screenToCell(Cell& cell, const engine::Point& screenPoint) const {
  const engine::Point pixel = screenToScene(screenPoint);
  return countTilePos(cell, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

}  // namespace kesh
