#pragma once
// The engine's one uniform random source. Game code draws from it so that a replay or a test can make every
// draw repeat by seeding it once.

#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

/// Shared uniform random numbers (Mersenne Twister; the same sequence for a seed on every platform).
class Random {
 public:
  /// Restarts the sequence from `seed`; without a call the source is seeded from the system once.
  static void Seed(uint32_t seed);
  /// A uniform float in [0, 1], both ends included.
  static float Value();
  /// A uniform float between min and max, both ends included (the order of the ends does not matter).
  static float Range(float min, float max);
  /// A uniform integer from minInclusive to maxInclusive, both included (the order does not matter).
  static int RangeInclusive(int minInclusive, int maxInclusive);
  /// A uniform point inside the unit sphere (rejection sampling of the enclosing cube).
  static Vec3 InsideUnitSphere();
  /// Maps 32 random bits onto [0, 1] with both ends reachable (0 -> 0, 0xFFFFFFFF -> 1).
  static float UnitFromBits(uint32_t bits);
};

}  // namespace engine
