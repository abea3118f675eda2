/*
 * Sizes a Bullet box from the scaled edge lengths. Shape, volume and bounds share one clamped half
 * extent, so they agree even for a flat box.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/assets/FieldList.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

Vec3 BoxCollider::LocalHalfExtents(const Vec3& scale) const {
  // The absolute value accepts mirrored scales: size 2 at scale -3 gives half extent 3.
  return glm::max(glm::abs(size * scale) * 0.5f, Vec3(ShapeSizes::kMinHalfSize));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
  // Tests the raw size, since the clamp below would hide a zero edge.
  ShapeSizes::WarnIfDegenerate(*this, glm::min(glm::min(size.x, size.y), size.z));
  Vec3 half = LocalHalfExtents(scale);
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; small boxes (hands, feet) need a margin below their size.
  box->setMargin(ShapeSizes::MarginFor(std::min({half.x, half.y, half.z})));
  return box;
}

float BoxCollider::Volume(const Vec3& scale) const {
  Vec3 half = LocalHalfExtents(scale);
  return 8.0f * half.x * half.y * half.z;
}

void BoxCollider::Describe(FieldList<BoxCollider>& f) { f.Inherit<Collider>().Add("size", &BoxCollider::size); }

}  // namespace engine
