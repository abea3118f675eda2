/*
 * Stores layer, flags, owner id and owner pointer in a Bullet object's user fields and reads them
 * back. The flags decide which type the untyped pointer is cast to, so pointer and flags must be
 * written together.
 */
#include "engine/physics/CollisionTag.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void CollisionTag::Write(btCollisionObject& object, Collider& collider, int layer, int flags) {
  Rigidbody* body = collider.attached_.Get();
  object.setUserIndex(layer);
  object.setUserIndex2(flags);
  // Id 0 stands for no body, which the pair filter relies on.
  object.setUserIndex3(body ? body->GetInstanceID() : 0);
  object.setUserPointer(&collider);
}

void CollisionTag::Write(btCollisionObject& object, Rigidbody& body, int layer, int flags) {
  object.setUserIndex(layer);
  // kBodyObject is forced on here because ColliderOf tests it before casting the pointer to
  // Rigidbody.
  object.setUserIndex2(flags | kBodyObject | kHasBody);
  object.setUserIndex3(body.GetInstanceID());
  object.setUserPointer(&body);
}

int CollisionTag::Layer(const btCollisionObject& object) { return object.getUserIndex(); }
int CollisionTag::Flags(const btCollisionObject& object) { return object.getUserIndex2(); }
int CollisionTag::OwnerId(const btCollisionObject& object) { return object.getUserIndex3(); }

Collider* CollisionTag::ColliderOf(const btCollisionObject& object, int childIndex) {
  void* owner = object.getUserPointer();
  if (!owner) return nullptr;
  if (!(Flags(object) & kBodyObject)) return static_cast<Collider*>(owner);
  const Rigidbody& body = *static_cast<const Rigidbody*>(owner);
  if (body.solids_.empty()) return nullptr;
  // Without a compound there is one shape to name, so childIndex is ignored; with one, it indexes
  // solids_, whose order must match the child shapes.
  if (!body.compound_) return body.solids_.front().Get();
  if (childIndex < 0 || childIndex >= static_cast<int>(body.solids_.size())) return nullptr;
  return body.solids_[static_cast<size_t>(childIndex)].Get();
}

}  // namespace engine
