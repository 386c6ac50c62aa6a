#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "kesh/battle/Shot.h"

namespace kesh {

/// An arrow, shell or bomb. It flies to where its target stood when it was fired, and then hits wherever the target
/// has gone. It moves on the engine's scheduler; the scene only removes it once it is finished.
class Projectile2 : public engine::Sprite {
 public:
  static Projectile2* create() { return engine::make<Projectile2>(); }
  Projectile2();

  /// Starts the flight. The shot must have a target.
  void shoot2Obj(const Shot& shot);
  void onIdle(float seconds);

  /// Has arrived, and may be showing its end image.
  bool isEndState() const { return !removed && elapsed_ >= flightTime_; }
  bool isFinished() const { return removed || elapsed_ >= flightTime_ + endTime_; }

  /// Lets go of an object that is about to be deleted. A projectile that was flying to it hits nothing.
  void forget(const BaseObj& object);

  bool removed = false;  ///< Set by the scene, or by the building it sticks in, on letting it go.
  std::string boomName;  ///< The effect that the scene plays where it ends; empty for none.
  int boomValue = 0;
  bool shakeOnBoom = false;

 private:
  /// How far it has come from its start.
  engine::Point countPos() const;
  void procDir(engine::Point from, engine::Point to);
  void hit();
  void arrive();

  BaseObj* target_ = nullptr;
  engine::Point startPoint_;
  engine::Point aimPoint_;
  int distance_ = 0;  ///< Pixels.
  bool straight_ = true;
  float arcHeight_ = 0;
  float flightTime_ = 0;
  float elapsed_ = 0;
  float lastAngle_ = 0;
  std::string endImage_;
  float endTime_ = 0;
  bool endShown_ = false;
  int damage_ = 0;
  bool heroDamage_ = false;
  bool areaDamage_ = false;
  int areaSide_ = 0;
  float areaRadius_ = 0;
};

}  // namespace kesh
