/*
 * Builds a Bullet sphere from the local radius and the object's scale; shape, extents and volume
 * share ScaledRadius, so they agree on the size.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/assets/FieldList.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

namespace {
float ScaledRadius(float radius, const Vec3& scale) {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
  float s = glm::max(glm::max(scale.x, scale.y), scale.z);
  return glm::max(glm::abs(radius) * s, ShapeSizes::kMinHalfSize);
}
}  // namespace

Vec3 SphereCollider::LocalHalfExtents(const Vec3& scale) const { return Vec3(ScaledRadius(radius, scale)); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
  // Checks the unscaled radius; a negative one is built with its absolute value.
  ShapeSizes::WarnIfDegenerate(*this, radius);
  return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

float SphereCollider::Volume(const Vec3& scale) const {
  float r = ScaledRadius(radius, scale);
  return 4.0f / 3.0f * math::kPi * r * r * r;
}

void SphereCollider::Describe(FieldList<SphereCollider>& f) {
  f.Inherit<Collider>().Add("radius", &SphereCollider::radius);
}

}  // namespace engine
