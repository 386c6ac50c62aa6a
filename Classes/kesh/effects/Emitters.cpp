/*
 * Builds particles for bursts of loot and debris. An emitter picks a frame and a tilt through
 * makeTilted, adds its own animation or spin, and hands the particle to launch, which sets fade,
 * scaling, velocity, gravity and life. The caller still has to place the particle and move it by
 * those values.
 */
#include "kesh/effects/Emitters.h"

#include <string>

#include "engine/actions/Actions.h"
#include "helpers/TextHelpers.h"
#include "kesh/effects/Chance.h"
#include "kesh/effects/FrameStrip.h"
#include "kesh/effects/Particle.h"
#include "kesh/shell/ImgMgr.h"

namespace kesh {
namespace {

using namespace engine::actions;

constexpr float kFadeSeconds = 2;
// Shorter than the fade, so a particle's life ends after three quarters of it, before it is fully
// transparent.
constexpr int kLifeMs = 1500;
constexpr engine::Point kGravity{0, -1200};

/// How a kind of particle leaves its source. Speeds are points a second.
struct Launch {
  float leastScale;
  int sidewaysSpeed;
  int leastUpwardSpeed;
};

constexpr Launch kLootLaunch{.leastScale = 0.2f, .sidewaysSpeed = 300, .leastUpwardSpeed = 800};
constexpr Launch kDebrisLaunch{.leastScale = 2.2f, .sidewaysSpeed = 400, .leastUpwardSpeed = 600};

/// Null when there is no such frame.
Particle* makeTilted(const std::string& frameName) {
  engine::SpriteFrame* frame = ImgMgr::getSingleton()->findFrame(frameName);
  if (!frame) return nullptr;
  Particle* particle = Particle::create();
  particle->setFrame(frame);
  // From -89 to 90 degrees.
  particle->setRotation(static_cast<float>(90 - randomBelow(180)));
  return particle;
}

Particle* launch(Particle& particle, const Launch& how) {
  constexpr int kScaleSpreadPercent = 130;
  constexpr int kUpwardSpread = 300;
  particle.runAction(fadeOut(kFadeSeconds));
  // The final scale is 0.2 to 1.49 for loot and 2.2 to 3.49 for debris.
  particle.runAction(
      scaleTo(kFadeSeconds, static_cast<float>(randomBelow(kScaleSpreadPercent)) / 100 + how.leastScale));
  // Loot gets -299 to 300 sideways and 800 to 1099 upwards.
  particle.velocity = {how.sidewaysSpeed - randomBelow(2 * how.sidewaysSpeed),
                       how.leastUpwardSpeed + randomBelow(kUpwardSpread)};
  particle.acceleration = kGravity;
  particle.life = kLifeMs;
  return &particle;
}

Particle* emitLoot(const std::string& prefix) {
  Particle* particle = makeTilted(prefix + "001");
  if (!particle) return nullptr;
  const FrameStrip glitter{.prefix = prefix, .count = 7, .delay = 0.04f};
  // The empty complaint leaves missing frames unreported; seven frames at 0.04 make a loop of 0.28
  // seconds.
  particle->runAction(repeatForever(glitter.animate(*particle, {})));
  return launch(*particle, kLootLaunch);
}

}  // namespace

Particle* GoldEmitter::onEmitter() { return emitLoot("gold"); }

Particle* OilEmitter::onEmitter() { return emitLoot("oil"); }

Particle* BuildingDestroyEmitter::onEmitter() {
  constexpr int kDebrisShapes = 23;
  Particle* particle = makeTilted(formatString("buildingbomb_%03d", 1 + randomBelow(kDebrisShapes)));
  if (!particle) return nullptr;
  particle->runAction(rotateBy(kFadeSeconds, static_cast<float>(180 + randomBelow(180))));
  return launch(*particle, kDebrisLaunch);
}

}  // namespace kesh
