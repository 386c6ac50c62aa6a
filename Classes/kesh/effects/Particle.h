#pragma once

#include "engine/scene/Sprite.h"

namespace kesh {

/// A coin, a drop or a piece of debris in flight. Its ParticleSystem moves it.
class Particle : public engine::Sprite {
 public:
  static Particle* create() { return engine::make<Particle>(); }

  engine::Point velocity;      ///< Points a second.
  engine::Point acceleration;  ///< Points a second squared.
  int life = 0;                ///< Milliseconds left.
};

}  // namespace kesh
