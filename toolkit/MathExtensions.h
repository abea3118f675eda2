#pragma once
// Vector shorthands used by the flight and camera code.

#include "engine/math/Types.h"

namespace QuorvinExtra {

/// Small component-wise vector helpers.
class MathExtensions {
 public:
  /// Component-wise product of two vectors.
  static constexpr engine::Vec3 Mult(const engine::Vec3& v, const engine::Vec3& other) {
    return {v.x * other.x, v.y * other.y, v.z * other.z};
  }
  /// Component-wise product of v and (x, y, z).
  static constexpr engine::Vec3 Mult(const engine::Vec3& v, float x, float y, float z) {
    return Mult(v, engine::Vec3(x, y, z));
  }
  /// v dropped onto the ground plane: (v.x, 0, v.z).
  static constexpr engine::Vec3 Flat(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }
};

}  // namespace QuorvinExtra
