/*
 * Derives radius, cylinder length and axis of a scaled capsule in one helper, from which shape,
 * volume and bounds are all computed. The scale is expected to be non-negative.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

void CapsuleCollider::Scaled(const Vec3& scale, int& axis, float& r, float& halfCylinder) const {
  axis = (direction >= 0 && direction <= 2) ? direction : 1;
  float axial = scale[axis];
  // The larger cross scale wins, as a capsule stays round. Radius 0.5, height 2, y axis, scale (2,
  // 3, 1): r = 1, halfCylinder = 3 - 1 = 2. A height below two radii gives 0, a sphere.
  float across = glm::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  r = glm::max(glm::abs(radius) * across, ShapeSizes::kMinHalfSize);
  halfCylinder = glm::max(glm::abs(height) * axial * 0.5f - r, 0.0f);
}

Vec3 CapsuleCollider::LocalHalfExtents(const Vec3& scale) const {
  int axis;
  float r, half;
  Scaled(scale, axis, r, half);
  Vec3 e(r);
  e[axis] = half + r;
  return e;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
  ShapeSizes::WarnIfDegenerate(*this, radius);
  // Scaled falls back to y silently, so the warning is given here, when a shape is built, and not
  // on bounds queries.
  if (direction < 0 || direction > 2) {
    Log::Warning("CapsuleCollider on '" + gameObject().name() + "': direction " + std::to_string(direction) +
                 " is not 0, 1 or 2; using the y axis");
  }
  int axis;
  float r, half;
  Scaled(scale, axis, r, half);
  switch (axis) {
    // Bullet wants the length between the cap centres, without the caps.
    case 0: return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
    default: return std::make_unique<btCapsuleShape>(r, 2.0f * half);
  }
}

float CapsuleCollider::Volume(const Vec3& scale) const {
  int axis;
  float r, half;
  Scaled(scale, axis, r, half);
  // Cylinder plus two half-sphere caps: r = 1 and half = 2 give 4π + 4π/3, about 16.8.
  return math::kPi * r * r * (2.0f * half) + 4.0f / 3.0f * math::kPi * r * r * r;
}

void CapsuleCollider::Describe(FieldList<CapsuleCollider>& f) {
  f.Inherit<Collider>()
      .Add("radius", &CapsuleCollider::radius)
      .Add("height", &CapsuleCollider::height)
      .Add("direction", &CapsuleCollider::direction);
}

}  // namespace engine
