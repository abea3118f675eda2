#pragma once
// The path of a punch: a jolt along the punch vector that swings back and forth with decaying strength and
// lands exactly on the start. Swings get longer as they weaken; each one eases OutQuad.

#include "engine/math/Types.h"

namespace engine {

class PunchPath {
 public:
  /// Number of swings of a punch: vibrato per second over the duration, at least 2.
  static int Swings(int vibrato, float duration);
  /// Offset from the start at progress t in [0, 1]; exactly zero at 0 and at 1.
  /// `elasticity` (clamped to [0, 1]) scales the backward swings: 0 never goes behind the start.
  static Vec3 Offset(const Vec3& punch, int vibrato, float elasticity, float duration, float t);
};

}  // namespace engine
