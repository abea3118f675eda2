/*
 * Turns Bullet ray and contact tests into engine colliders. A callback struct collects the raw
 * results, mapping each hit object and child index to a Collider through CollisionTag and passing
 * it through Accepts, so layers and triggers are judged per collider rather than per Bullet
 * object. Ray hits are then sorted by distance, and overlaps hold no duplicates. Nothing here
 * applies pending component changes, so the caller has to do that first.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionTag.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Collects every hit along the ray; with `closest`, narrows the ray to the nearest accepted hit so far.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(const PhysicsQuery::Filter& f, bool closest) : filter(f), closestOnly(closest) {}

  // Replaces Bullet's group and mask test, because the layer is only known once the child shape
  // has been mapped to its collider.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != nullptr; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet reports the child's index in m_triangleIndex; a plain shape may
    // come without shape info and gets -1.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = CollisionTag::ColliderOf(*r.m_collisionObject, child);
    // A rejected hit leaves the fraction as it was, so it does not hide an accepted collider
    // behind it.
    if (!PhysicsQuery::Accepts(c, filter)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_hitFraction, n.normalized(), c});
    // After an accepted hit at 0.6 Bullet can skip anything farther, and a later one at 0.3
    // narrows the ray again. When collecting all hits the fraction is left alone.
    if (closestOnly) m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return closestOnly ? r.m_hitFraction : m_closestHitFraction;
  }

  struct Hit {
    btScalar fraction;
    btVector3 normal;
    Collider* collider;
  };
  const PhysicsQuery::Filter& filter;
  bool closestOnly;
  std::vector<Hit> hits;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const PhysicsQuery::Filter& f, const btCollisionObject& probe) : filter(f), self(&probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != nullptr && proxy->m_clientObject != self;
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // The probe can arrive as either side of the pair, so the child index is taken from the
    // opposite one.
    const bool aIsProbe = a->getCollisionObject() == self;
    const btCollisionObject& other = *(aIsProbe ? b : a)->getCollisionObject();
    Collider* c = CollisionTag::ColliderOf(other, aIsProbe ? indexB : indexA);
    // A pair can report several contact points, hence the search for an earlier entry.
    if (PhysicsQuery::Accepts(c, filter) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  const PhysicsQuery::Filter& filter;
  const btCollisionObject* self;
  std::vector<Collider*> found;
};

}  // namespace

bool PhysicsQuery::Accepts(const Collider* collider, const Filter& filter) {
  if (!collider || !collider->isActiveAndEnabled()) return false;
  if (collider->isTrigger && !filter.hitTriggers) return false;
  const int layer = collider->gameObject().layer;
  // The range test comes before the shift, since shifting by a negative count or by 32 or more is
  // undefined. Layer 5 passes a mask of 0x20.
  return layer >= 0 && layer < 32 && ((filter.layerMask >> layer) & 1u);
}

std::vector<RaycastHit> PhysicsQuery::Ray(btCollisionWorld& world, const Vec3& origin, const Vec3& direction,
                                          float maxDistance, const Filter& filter, bool closestOnly) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  // The negated tests also turn away NaN.
  if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
  // An infinite distance would give an endpoint that is not finite.
  const float reach = std::min(maxDistance, kMaxRayLength);
  const Vec3 dir = direction / len;
  const btVector3 from = bullet::ToBt(origin);
  const btVector3 to = bullet::ToBt(origin + dir * reach);
  RayCollector collector(filter, closestOnly);
  world.rayTest(from, to, collector);
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; });
  for (const auto& h : collector.hits) {
    RaycastHit hit;
    // The fraction is relative to the cut ray: 0.25 of a 40 m reach is 10 m, whatever the length
    // of direction.
    hit.distance = h.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = bullet::ToVec3(h.normal);
    hit.collider = h.collider;
    hit.rigidbody = h.collider->attached_.Get();
    out.push_back(hit);
    if (closestOnly) break;
  }
  return out;
}

std::vector<Collider*> PhysicsQuery::Overlap(btCollisionWorld& world, btCollisionShape& shape, const Vec3& position,
                                             const Quat& rotation, const Filter& filter) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(bullet::ToBt(position, rotation));
  OverlapCollector collector(filter, probe);
  world.contactTest(&probe, collector);
  return collector.found;
}

}  // namespace engine
