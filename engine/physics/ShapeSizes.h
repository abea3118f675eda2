#pragma once
// Size rules shared by the collider shapes: the smallest size Bullet handles well and the collision margin
// for small shapes.

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

class ShapeSizes {
 public:
  /// Smallest half size (metres) a shape is built with; below this Bullet's narrow phase loses precision.
  static constexpr float kMinHalfSize = 0.001f;
  /// Bullet's default collision margin (metres).
  static constexpr float kDefaultMargin = 0.04f;

  /// Margin for a box whose smallest half extent is `minHalf`: the default, or a fifth of the box.
  static float MarginFor(float minHalf) { return std::min(kDefaultMargin, 0.2f * minHalf); }

  /// Logs a warning when a designer size is zero or negative (the shape is still built, clamped).
  static void WarnIfDegenerate(const Component& collider, float smallestSize) {
    if (smallestSize > 0) return;
    Log::Warning("Collider on '" + collider.gameObject().name() + "' has a size of " + std::to_string(smallestSize) +
                 "; using its absolute value, at least " + std::to_string(2 * kMinHalfSize) + " m");
  }
};

}  // namespace engine
