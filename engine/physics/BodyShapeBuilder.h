#pragma once
// Builds a rigidbody's Bullet shape from the colliders that belong to it: its shapes, their poses relative
// to the body, the centre of mass (volume-weighted centre of the shapes unless fixed) and the inertia.
// One shape sitting on the centre of mass is used as it is; anything else becomes a compound.

#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;

class BodyShapeBuilder {
 public:
  /// Rebuilds `body`'s shape from the solid colliders in `colliders` attached to it, and puts the Bullet body
  /// at the body's transform. The body must be out of the Bullet world.
  static void Build(Rigidbody& body, const std::vector<Collider*>& colliders);
  /// True when a shape on a child object moved relative to its body since the body was built.
  static bool ChildShapesMoved(const Rigidbody& body);
};

}  // namespace engine
