/*
 * Pans and zooms the map by setting this node's position and scale. Each zoom goes through zoomTo,
 * which limits the scale and converts the point to be held still; that point then becomes a
 * position, which chgPos clamps before setting it. The scale has to be set first, because the
 * clamp reads it.
 */
#include "kesh/world/WorldSceneNode.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

/// How long the spring-back takes from the largest zoom, in seconds.
constexpr double kSpringTime = 0.05;

engine::Size windowSize() { return engine::director().getWinSize(); }

engine::Point windowCenter() { return windowSize().center(); }

/// The lower bound comes last, and so wins where the zoomed map is smaller than the window.
float fixAxis(float position, float scale, float origin, float window, float map) {
  // Works in map units and converts back to screen units at the end. With origin 0, window 1000,
  // map 3000 and scale 1.25, the bounds are 0 and 800 - 3000 = -2200, so positions run from -2750
  // to 0.
  return std::max(std::min(position / scale, origin), origin + window / scale - map) * scale;
}

}  // namespace

WorldSceneNode* WorldSceneNode::create(float x0, float y0, float width, float height) {
  return engine::create<WorldSceneNode>(x0, y0, width, height);
}

bool WorldSceneNode::init(float x0, float y0, float width, float height) {
  origin_ = {x0, y0};
  mapSize_ = {width, height};
  setAnchorPoint({0, 0});
  setContentSize(mapSize_);
  return true;
}

void WorldSceneNode::fixPos(float& x, float& y) const {
  const engine::Size window = windowSize();
  x = fixAxis(x, getScale(), origin_.x, window.width, mapSize_.width);
  y = fixAxis(y, getScale(), origin_.y, window.height, mapSize_.height);
}

bool WorldSceneNode::fixScale(float& scale) const {
  const engine::Size window = windowSize();
  // The larger ratio is needed to cover both axes: a 1000 by 700 window on a 2000 by 1000 map
  // gives 0.5 and 0.7, so 0.7 is the smallest zoom.
  const float covering = std::max(window.width / mapSize_.width, window.height / mapSize_.height);
  if (scale <= kMaxScale && scale >= covering) return false;
  scale = scale > kMaxScale ? kMaxScale : covering;
  return true;
}

void WorldSceneNode::chgPos(float x, float y) {
  fixPos(x, y);
  setPosition({x, y});
}

void WorldSceneNode::chgScale(float scale) {
  const engine::Point center = zoomTo(scale, getCenterPos());
  chgCenterPos(center.x, center.y);
}

void WorldSceneNode::chgScaleEx(float scale, const engine::Point& zoomedPoint, const engine::Point& screenPoint) {
  const engine::Point fixed = zoomTo(scale, zoomedPoint);
  chgCenterPosEx(fixed.x, fixed.y, screenPoint);
}

engine::Point WorldSceneNode::zoomTo(float scale, const engine::Point& zoomedPoint) {
  // Must be taken before the scale changes. A zoomed point of 300 at zoom 1 is 360 at zoom 1.2;
  // the result uses the limited scale, not the requested one.
  const engine::Point local = zoomedPoint / getScale();
  fixScale(scale);
  setScale(scale);
  return local * scale;
}

void WorldSceneNode::chgCenterPos(float x, float y) { chgPos(windowCenter().x - x, windowCenter().y - y); }

void WorldSceneNode::chgCenterPosEx(float x, float y, const engine::Point& screenPoint) {
  anchor = screenPoint;
  chgPos(screenPoint.x - x, screenPoint.y - y);
}

engine::Point WorldSceneNode::getCenterPos() const { return windowCenter() - getPosition(); }

engine::Point WorldSceneNode::getCenterPosEx(const engine::Point& screenPoint) {
  anchor = screenPoint;
  return screenPoint - getPosition();
}

bool WorldSceneNode::onProcScaleAni(float seconds) {
  // A finger on the screen only pauses the return: springBack stays set, and the easing goes on
  // after release.
  if (!springBack || PlayerScene::getSingleton()->touchDown) return false;
  if (getScale() <= kRestScale) {
    springBack = false;
    return false;
  }
  // The speed is constant, so a smaller overshoot is gone sooner. A frame of 0.01 seconds takes
  // off 0.3 * 0.01 / 0.05 = 0.06, from 1.3 to 1.24. The last step stops at the resting zoom, and
  // the call after it clears the flag.
  const double step = static_cast<double>(kMaxScale - kRestScale) * seconds / kSpringTime;
  chgScale(std::max(static_cast<float>(getScale() - step), kRestScale));
  return true;
}

}  // namespace kesh
