#pragma once
// What the physics world writes into each Bullet collision object, so Bullet-side code (the pair filter,
// contact collection, queries) finds our components without a lookup table: the layer, a few kind flags,
// the id of the body the object belongs to, and the owning component.

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

class CollisionTag {
 public:
  /// A trigger volume: reports overlaps, pushes nothing.
  static constexpr int kTrigger = 1;
  /// Moves by simulation (a simulated body, or a trigger riding on one).
  static constexpr int kDynamic = 2;
  /// Belongs to a rigidbody, kinematic or simulated.
  static constexpr int kHasBody = 4;
  /// The object is a Rigidbody's own btRigidBody (its user pointer is the Rigidbody).
  static constexpr int kBodyObject = 8;

  /// Tags a collider's own collision object (static collider or trigger).
  static void Write(btCollisionObject& object, Collider& collider, int layer, int flags);
  /// Tags a rigidbody's btRigidBody.
  static void Write(btCollisionObject& object, Rigidbody& body, int layer, int flags);

  /// Layer 0..31 of the object.
  static int Layer(const btCollisionObject& object);
  /// Kind flags of the object.
  static int Flags(const btCollisionObject& object);
  /// Instance id of the body the object belongs to, 0 for none.
  static int OwnerId(const btCollisionObject& object);
  /// The collider behind the object, or behind child shape `childIndex` of a body (-1: not a compound child).
  static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
};

}  // namespace engine
