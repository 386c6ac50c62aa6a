/*
 * Releases pending particles one a frame and moves those in flight until their life runs out.
 * particles_ and the PlayerScene both hold the particles, so adding and removing touch both.
 */
#include "kesh/effects/ParticleSystem.h"

#include "helpers/ServerClock.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {

ParticleSystem::ParticleSystem(EmitterWorker& emitter) : emitter_(emitter) { schedule(&ParticleSystem::onIdle); }

void ParticleSystem::clear() {
  for (Particle* particle : particles_) PlayerScene::getSingleton()->removeParticle(particle);
  particles_.clear();
}

void ParticleSystem::onEmitter() {
  Particle* particle = emitter_.onEmitter();
  if (!particle) return;
  particles_.emplace_back(particle);
  particle->setPosition(getPosition());
  PlayerScene::getSingleton()->addParticle(particle);
}

void ParticleSystem::onIdle(float seconds) {
  if (pending_ > 0) {
    onEmitter();
    // Counts down even when no particle was made, so missing art cannot keep a burst pending for
    // good.
    --pending_;
  }
  std::erase_if(particles_, [seconds](Particle* particle) {
    // Uses the velocity from before this frame's acceleration.
    particle->setPosition(particle->getPosition() + particle->velocity * seconds);
    particle->velocity += particle->acceleration * seconds;
    particle->life = static_cast<int>(static_cast<float>(particle->life) - seconds * kMsPerSecond);
    if (particle->life > 0) return false;
    PlayerScene::getSingleton()->removeParticle(particle);
    return true;
  });
}

}  // namespace kesh
