#pragma once
// What a contact callback receives: the other side of the pair and the touching points.

#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One touching point of a contact pair, seen from the receiving side.
struct ContactPoint {
  /// World position of the contact (midway between the two surfaces).
  Vec3 point{0};
  /// Unit normal pointing from the other collider towards this one.
  Vec3 normal{0};
  /// Distance between the surfaces, metres (negative: they overlap).
  float separation = 0;
  /// The receiving side's collider.
  Collider* thisCollider = nullptr;
  /// The other side's collider.
  Collider* otherCollider = nullptr;
};

/// A contact pair as delivered to OnCollisionEnter/Stay/Exit. Pointers stay valid during the callback only.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's body, null when it is static.
  Rigidbody* rigidbody = nullptr;
  /// Velocity of the other body minus this one's, m/s, taken before the step that made the contact.
  Vec3 relativeVelocity{0};
  /// Total impulse the solver applied to this side through the contact in the last step, N·s.
  Vec3 impulse{0};
  /// The touching points in a stable order (empty for exits).
  std::vector<ContactPoint> contacts;

  /// The other collider's object.
  GameObject* gameObject() const;
  /// The other collider's transform.
  Transform* transform() const;
  /// Number of touching points.
  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// Touching point i (0 <= i < contactCount()).
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
