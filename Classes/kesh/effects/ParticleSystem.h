#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "kesh/effects/Emitters.h"
#include "kesh/effects/Particle.h"

namespace kesh {

/// An invisible source of particles, which it releases one a frame into the scene's layer of moving effects.
class ParticleSystem : public engine::Node {
 public:
  /// The emitter must outlive the system.
  static ParticleSystem* create(EmitterWorker& emitter) { return engine::make<ParticleSystem>(emitter); }
  explicit ParticleSystem(EmitterWorker& emitter);

  /// Starts a burst of that many particles, in place of what is left of the last one.
  void emitter(int count) { pending_ = count; }
  bool isEmpty() const { return pending_ <= 0 && particles_.empty(); }
  /// Removes the particles in flight; the burst goes on.
  void clear();
  void onIdle(float seconds);

 private:
  void onEmitter();

  EmitterWorker& emitter_;
  std::vector<engine::RefPtr<Particle>> particles_;
  int pending_ = 0;
};

}  // namespace kesh
