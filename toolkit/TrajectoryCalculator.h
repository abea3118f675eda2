#pragma once
// The ballistic solver of every flip jump.

#include "engine/math/Types.h"

namespace QuorvinExtra {

class TrajectoryCalculator {
 public:
  /// The start velocity of an arc from `from` that rises `height` above the higher of the two points and
  /// passes through `to` after `time` seconds (written out). `gravity` is the vertical acceleration; a
  /// positive value is taken as its negative.
  static engine::Vec3 CalculateStartVelocity(const engine::Vec3& from, const engine::Vec3& to, float height,
                                             float gravity, float& time);
};

}  // namespace QuorvinExtra
