#pragma once
// Raycasts and overlap tests against a Bullet world, answered in colliders. Layer masks are checked per
// collider (a body's shapes may sit on objects of different layers).

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;
class btCollisionWorld;

namespace engine {

class Collider;

class PhysicsQuery {
 public:
  /// Which colliders a query reports.
  struct Filter {
    uint32_t layerMask = kAllLayers;
    bool hitTriggers = true;
  };
  /// Longest ray, metres: an unbounded ray is cut here.
  static constexpr float kMaxRayLength = 10000.0f;

  /// Hits along a ray, nearest first; only the nearest when `closestOnly`.
  static std::vector<RaycastHit> Ray(btCollisionWorld& world, const Vec3& origin, const Vec3& direction,
                                     float maxDistance, const Filter& filter, bool closestOnly);
  /// Colliders touching `shape` placed at a world pose, each once, in Bullet's (deterministic) order.
  static std::vector<Collider*> Overlap(btCollisionWorld& world, btCollisionShape& shape, const Vec3& position,
                                        const Quat& rotation, const Filter& filter);
  /// True when a live collider passes the filter.
  static bool Accepts(const Collider* collider, const Filter& filter);
};

}  // namespace engine
