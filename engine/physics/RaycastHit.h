#pragma once
// Results and options of the physics queries (raycasts and overlaps).

#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;

/// Every layer: the default mask of a query.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // follow PhysicsWorld::queriesHitTriggers
  Ignore,     // never report triggers
  Collide,    // report triggers too
};

/// One collider hit by a ray.
struct RaycastHit {
  /// World point where the ray met the surface.
  Vec3 point{0};
  /// Surface normal at the hit, unit length.
  Vec3 normal{0};
  /// Distance from the ray's origin, metres.
  float distance = 0;
  /// The collider hit; valid until its object is destroyed.
  Collider* collider = nullptr;
  /// The collider's body, null for a static collider.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
