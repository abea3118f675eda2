#pragma once
// Static shortcuts to the current engine's PhysicsWorld, for gameplay code that reads gravity or casts a ray.

#include <limits>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  /// World gravity of the current engine, m/s².
  static Vec3 gravity();
  /// Sets the current engine's gravity, m/s².
  static void SetGravity(const Vec3& metresPerSecondSquared);
  /// Makes layers a and b (0..31) ignore each other, or meet again.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when layers a and b ignore each other.
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Closest collider along a ray; false when nothing is hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside a sphere.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
