/*
 * Keeps a symmetric layer matrix and tells Bullet whether two overlapping proxies may pair, from
 * the tags CollisionTag wrote.
 */
#include "engine/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/CollisionTag.h"

namespace engine {

// Writes both rows so the order of arguments to Ignores does not matter: SetIgnore(3, 5, true)
// sets bit 5 of row 3 and bit 3 of row 5. Layers must be 0..31.
void CollisionFilter::SetIgnore(int a, int b, bool ignore) {
  const uint32_t bitB = 1u << b;
  const uint32_t bitA = 1u << a;
  if (ignore) {
    ignore_[static_cast<size_t>(a)] |= bitB;
    ignore_[static_cast<size_t>(b)] |= bitA;
  } else {
    ignore_[static_cast<size_t>(a)] &= ~bitB;
    ignore_[static_cast<size_t>(b)] &= ~bitA;
  }
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!a || !b) return false;
  const int ownerA = CollisionTag::OwnerId(*a);
  // Owner 0 means no body, so two objects without one must not count as parts of the same body.
  if (ownerA != 0 && ownerA == CollisionTag::OwnerId(*b)) return false;
  if (Ignores(CollisionTag::Layer(*a), CollisionTag::Layer(*b))) return false;
  const int fa = CollisionTag::Flags(*a);
  const int fb = CollisionTag::Flags(*b);
  if ((fa | fb) & CollisionTag::kTrigger) return ((fa | fb) & CollisionTag::kHasBody) != 0;
  return ((fa | fb) & CollisionTag::kDynamic) != 0;
}

}  // namespace engine
