#pragma once
// A sphere collider around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  /// A sphere of the given radius (local units).
  explicit SphereCollider(float sphereRadius) : radius(sphereRadius) {}

  /// Radius in local units (scaled by the largest axis of the object's scale).
  float radius = 0.5f;

  /// Data keys: the collider's, radius.
  static void Describe(FieldList<SphereCollider>& f);

 protected:
  ShapeKey shapeKey() const override { return {radius, 0, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
  Vec3 LocalHalfExtents(const Vec3& scale) const override;
};

}  // namespace engine
