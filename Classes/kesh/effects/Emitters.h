#pragma once

namespace kesh {

class Particle;

/// Makes the particles of one kind of burst.
class EmitterWorker {
 public:
  virtual ~EmitterWorker() = default;

  /// A new particle, launched but not yet placed; null when its art is missing.
  virtual Particle* onEmitter() = 0;
};

class GoldEmitter : public EmitterWorker {
 public:
  Particle* onEmitter() override;
};

class OilEmitter : public EmitterWorker {
 public:
  Particle* onEmitter() override;
};

class BuildingDestroyEmitter : public EmitterWorker {
 public:
  Particle* onEmitter() override;
};

}  // namespace kesh
