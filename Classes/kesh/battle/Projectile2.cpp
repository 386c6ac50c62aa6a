/*
 * Flies a projectile to a point fixed at launch, then deals its damage once and may show an end
 * image. shoot2Obj copies the shot and works out the path; from then on the scheduled onIdle
 * drives the flight, taking the place from countPos and the heading from procDir. Once the flight
 * time is up, it calls hit and then arrive. shoot2Obj has to run before the first tick, since a
 * flight time of 0 counts as arrived.
 */
#include "kesh/battle/Projectile2.h"

#include <algorithm>
#include <string_view>

#include "engine/actions/Actions.h"
#include "kesh/battle/Geometry.h"
#include "kesh/effects/FrameStrip.h"
#include "kesh/world/BaseObj.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

using engine::Point;

constexpr std::string_view kNoImage = "Projectile2::shoot2Person no img!";
constexpr float kFrameSeconds = 0.12f;
constexpr int kShortestVisibleFlight = 100;
constexpr int kShortestArc = 500;

float cubicBezierCoord(float p0, float p1, float p2, float p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

}  // namespace

Projectile2::Projectile2() { schedule(&Projectile2::onIdle); }

void Projectile2::shoot2Obj(const Shot& shot) {
  using namespace engine::actions;
  target_ = shot.target;
  damage_ = static_cast<int>(shot.damage);
  heroDamage_ = shot.heroDamage;
  areaDamage_ = shot.areaDamage;
  areaSide_ = shot.areaSide;
  areaRadius_ = shot.areaRadius;
  endImage_ = shot.endImage;
  endTime_ = shot.endTime;
  boomName = shot.boomName;
  boomValue = shot.boomValue;
  shakeOnBoom = shot.shakeOnBoom;

  startPoint_ = {shot.x, shot.y};
  const Point aim = target_->getAttackPos();
  // A vertical shot keeps its own x, so its path has no sideways part.
  aimPoint_ = shot.vertical ? Point(shot.x, aim.y) : aim + Point(kCellWidth / 2, kCellHeight / 2);
  distance_ = static_cast<int>(engine::distance(startPoint_, aimPoint_));
  straight_ = shot.vertical || (!shot.alwaysArc && distance_ < kShortestArc);
  arcHeight_ = shot.arcHeight;
  flightTime_ = static_cast<float>(distance_) / shot.speed;
  elapsed_ = 0;

  // A hidden projectile still flies and still hits; only its picture is left out.
  if (!shot.showShort && distance_ < kShortestVisibleFlight) setVisible(false);
  if (shot.frameCount < 2) {
    setFrame(requireFrame(std::string(shot.image), kNoImage));
  } else {
    const FrameStrip strip{shot.image, shot.frameCount, kFrameSeconds};
    runAction(repeatForever(strip.animate(*this, "Projectile2 no frame")));
  }
  setPosition(startPoint_);
  procDir(startPoint_, aimPoint_);
  if (shot.spin) runAction(sequence({rotateTo(0.2f, 180), rotateTo(0.3f, 360)}));
}

void Projectile2::forget(const BaseObj& object) {
  if (target_ == &object) target_ = nullptr;
}

Point Projectile2::countPos() const {
  constexpr float kPeakAlong = 0.3f;
  const Point way = aimPoint_ - startPoint_;
  const float t = elapsed_ / flightTime_;
  if (straight_) return way * t;
  // The first two control points lie at the start, so only this one bends the curve. With way
  // (600, 0), distance 600 and arcHeight_ 0.5 it is (180, 300), and halfway through the time the
  // projectile is at (142.5, 112.5). A target with a greater y raises it by that difference.
  const Point peak(kPeakAlong * way.x, arcHeight_ * static_cast<float>(distance_) + std::max(way.y, 0.0f));
  return {cubicBezierCoord(0, 0, peak.x, way.x, t), cubicBezierCoord(0, 0, peak.y, way.y, t)};
}

void Projectile2::procDir(Point from, Point to) {
  const Point way = truncated(to - from);
  if (way == Point()) return;
  const float angle = headingOf(way);
  // Keeps the last heading other than 0, which arrive restores for the end image.
  if (angle != 0) lastAngle_ = angle;
  setRotation(angle);
}

void Projectile2::onIdle(float seconds) {
  elapsed_ += seconds;
  // A start on the aim point gives a flight time of 0. This test then leads straight to arrival,
  // so countPos never divides by zero.
  if (elapsed_ < flightTime_) {
    const Point next = startPoint_ + countPos();
    procDir(getPosition(), next);
    setPosition(next);
  } else if (!endShown_) {
    // Ticks go on while the end image stays, and this flag keeps them from hitting again.
    endShown_ = true;
    if (target_) hit();
    arrive();
  }
}

void Projectile2::hit() {
  if (areaDamage_) {
    const Cell centre = target_->getCenterCell();
    PlayerScene::getSingleton()->procAOE(centre.x, centre.y, damage_, areaRadius_, areaSide_, false, damage_,
                                         heroDamage_);
  } else if (!target_->isEmptyHP()) {
    target_->chgHP(-damage_, heroDamage_, false);
  }
}

void Projectile2::arrive() {
  if (!endImage_.empty()) {
    setFrame(requireFrame(endImage_, kNoImage));
    if (target_ && target_->getObjType() == OBJTYPE_BUILDING) target_->addProjectile2(*this);
  }
  setRotation(lastAngle_);
}

}  // namespace kesh
