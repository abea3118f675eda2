#pragma once
// Axis-aligned boxes carried through transforms.

#include "engine/math/Types.h"

namespace engine {

/// The world box around a local box moved by `m` (tight for rotations, exact for translations and scales).
inline Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  Vec3 center = Vec3(m * Vec4(local.center, 1));
  Mat3 r(m);
  Vec3 extents(0);
  for (int axis = 0; axis < 3; ++axis) {
    extents[axis] = std::abs(r[0][axis]) * local.extents.x + std::abs(r[1][axis]) * local.extents.y +
                    std::abs(r[2][axis]) * local.extents.z;
  }
  return {center, extents};
}

}  // namespace engine
