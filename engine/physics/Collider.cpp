/*
 * Registers a collider with the physics world while it is enabled, finds the body it moves with
 * and computes its world box. Enabling requires a running engine, while disabling and destruction
 * tolerate a missing engine or world.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/assets/FieldList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
PhysicsWorld* FindWorld() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // Catches a collider destroyed while still registered, which would leave the world with a
  // dangling pointer.
  if (registered_) {
    if (PhysicsWorld* w = FindWorld()) w->RemoveCollider(*this);
  }
}

void Collider::OnEnable() { Engine::Current().Service<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = FindWorld()) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
      // A disabled body is passed over and the search goes on upwards, so an ancestor's body can
      // take the collider.
      if (body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const Vec3 half = LocalHalfExtents(glm::abs(t.lossyScale()));
  // Columns are the object's axes in world space: half extents of 1 turned 45° about y give 0.71 +
  // 0.71 = 1.41 along x.
  const Mat3 r = glm::mat3_cast(t.rotation());
  // A rotated box's world extent along each axis: the absolute rotation matrix times the half extents.
  const Vec3 extents = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
  return Bounds{t.TransformPoint(center), extents};
}

void Collider::Describe(FieldList<Collider>& f) {
  f.Add("isTrigger", &Collider::isTrigger).Add("center", &Collider::center);
}

}  // namespace engine
