/*
 * Forwards static calls to the PhysicsWorld service of the current engine. Nothing is cached: the
 * service is looked up in each call, so when the current engine changes, the next call reaches the
 * new one's world. Arguments pass through unchanged, so layer checks, pending component changes
 * and trigger rules are handled in PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return Engine::Current().Service<PhysicsWorld>(); }
}  // namespace

Vec3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vec3& g) { Current().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Current().GetIgnoreLayerCollision(a, b); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  return Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
