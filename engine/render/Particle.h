#pragma once
// One live particle as the simulation keeps it. Game code may read the list every frame (the win
// fireworks look for newborn particles: age() below one frame).

#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

struct Particle {
  /// Position in the system's simulation space (its local frame or the world), metres.
  Vec3 position{0};
  /// Velocity in the simulation space, metres per second.
  Vec3 velocity{0};
  /// Lifetime it was born with, seconds.
  float startLifetime = 1;
  /// Seconds left to live (> 0 while in the list).
  float remainingLifetime = 1;
  /// Size at birth and now (diameter of the billboard, metres).
  float startSize = 1;
  float size = 1;
  /// Colour at birth and now (start colour times colour over life).
  Color startColor = Color::White();
  Color color = Color::White();
  /// Billboard roll in degrees and its speed in degrees per second.
  float rotation = 0;
  float angularVelocity = 0;
  /// Per-particle random value, fixed for its life.
  uint32_t randomSeed = 0;

  /// Seconds since birth.
  float age() const { return startLifetime - remainingLifetime; }
  /// Fraction of the life gone, 0 at birth .. 1 at death.
  float lifeFraction() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

}  // namespace engine
