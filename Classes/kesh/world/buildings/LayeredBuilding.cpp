/*
 * Keeps the sprites of one building together as a single picture. Layers are collected with their
 * styles in one list and range circles in another, and later changes of place, order or selection
 * walk these lists beside the base class's own work. The shadow is in neither list, so it is
 * handled by itself wherever it matters. Positions derive from the body, so the body must be added
 * before the building is placed.
 */
#include "kesh/world/buildings/LayeredBuilding.h"

#include "engine/actions/Actions.h"
#include "kesh/effects/Action_LightFlash.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

/// Shadows are drawn at half their size.
constexpr float kShadowScale = 2.0f;
/// The radius of a range circle's image, in hundredths of a cell.
constexpr float kCircleRange = 500.0f;

}  // namespace

LayeredBuilding::LayeredBuilding(PlayerScene& scene, const BuildingInfo& row, int code) : Building(scene, row, code) {}

LayeredBuilding::~LayeredBuilding() = default;

void LayeredBuilding::addShadowAndBody() {
  // A missing shadow frame is allowed: `shadowSprite` then stays null, and the later steps have to
  // cope with that.
  if (engine::SpriteFrame* shadow = ImgMgr::getSingleton()->findFrame(imageName("_1"))) {
    shadowSprite = engine::Sprite::createWithFrame(shadow);
    shadowSprite->setAnchorPoint(kAnchorFoot);
    shadowSprite->setScale(kShadowScale);
    scene_.addShadow(shadowSprite);
  }
  addBody(imageName("_2"), {});
}

void LayeredBuilding::addBody(const std::string& image, const LayerStyle& style) {
  bodySprite = addLayer(image, style);
}

engine::RefPtr<engine::Sprite> LayeredBuilding::addLayer(const std::string& image, const LayerStyle& style) {
  auto sprite = addRequiredSprite(*scene_.worldNode, image, kAnchorFoot, depth::kStanding + style.depth);
  layers_.push_back({sprite, style});
  return sprite;
}

engine::RefPtr<engine::Sprite> LayeredBuilding::addRangeCircle(const char* image, int range) {
  auto circle = addRequiredSprite(*scene_.worldNode, image, kAnchorCenter, depth::kRangeCircle);
  circle->runAction(engine::actions::repeatForever(Action_LightFlash::create(3.0f, 156, 256)));
  // The image has a radius of 500, so a range of 750 gives a scale of 1.5.
  circle->setScale(static_cast<float>(range) / kCircleRange);
  circle->setVisible(false);
  return circles_.emplace_back(circle);
}

void LayeredBuilding::releaseFromScene() {
  // `bodySprite` is not reset here, so its reference keeps the body's sprite alive after it has
  // left the scene.
  discard(shadowSprite);
  for (const Layer& layer : layers_) layer.sprite->removeFromParent();
  for (const auto& circle : circles_) circle->removeFromParent();
  layers_.clear();
  circles_.clear();
  Building::releaseFromScene();
}

engine::Point LayeredBuilding::countSceneBuildingPt(int x, int y) const { return pictureCorner(*bodySprite, {x, y}); }

engine::Point LayeredBuilding::footPoint() const {
  return countSceneBuildingPt(logicX, logicY) + engine::Point(widthOf(*bodySprite) / 2, 0);
}

void LayeredBuilding::setLogicPos(int x, int y) {
  // The base class goes first because `footPoint()` reads `logicX` and `logicY`.
  Building::setLogicPos(x, y);
  const bool hidden = isPictureHidden();
  const engine::Point foot = footPoint();
  setShown(shadowSprite, !hidden);
  moveTo(shadowSprite, foot);
  for (const auto& [sprite, style] : layers_) {
    // A layer that is not steady is hidden with the picture but not shown again here, so moving a
    // building doesn't switch on a part that its kind had turned off.
    if (hidden || style.steady) sprite->setVisible(!hidden);
    // Layers are centred on the foot point, so half the difference in width lines up the left
    // edges. With a layer 120 wide and a body 80 wide, the shift is 20, and both begin 40 to the
    // left of the foot.
    const float shift = style.leftAligned ? (widthOf(*sprite) - widthOf(*bodySprite)) / 2 : 0;
    placeSprite(*sprite, foot + engine::Point(shift, style.lift));
  }
  placeCircles();
}

void LayeredBuilding::placeCircles() {
  // Without a tile sprite, the building's own width and height give the centre.
  const engine::Size tile =
      tileSprite ? tileSprite->getContentSize() : engine::Size(Building::getWidth(), Building::getHeight());
  for (const auto& circle : circles_) {
    circle->setPosition(getScenePt() + tile.center());
    if (isEmptyHP()) circle->setVisible(false);
  }
}

void LayeredBuilding::reorder(int z) {
  Building::reorder(z);
  for (const auto& [sprite, style] : layers_) sprite->setZOrder(z + style.depth);
}

void LayeredBuilding::chgSelMode(bool selected) {
  Building::chgSelMode(selected);
  for (const auto& [sprite, style] : layers_) setSelectedLook(*sprite, selected, style.hopsCentered);
  for (const auto& circle : circles_) circle->setVisible(selected);
}

void LayeredBuilding::onBuildingEnd() {
  if (isSiteShown()) {
    setShown(shadowSprite, true);
    // Unlike `setLogicPos`, this shows the layers that are not steady as well.
    for (const Layer& layer : layers_) layer.sprite->setVisible(true);
  }
  Building::onBuildingEnd();
}

void LayeredBuilding::setBeAttackMode() {
  // A hit during a running shake is ignored, so the animations don't pile up.
  if (isShaking()) return;
  for (const auto& [sprite, style] : layers_) {
    if (style.shakes) setBeAttackAni(*sprite);
  }
  if (shadowSprite) setBeAttackAni(*shadowSprite);
}

}  // namespace kesh
