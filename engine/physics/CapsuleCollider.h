#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis, around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  /// A capsule of the given radius, total height (caps included) and axis (0 x, 1 y, 2 z).
  CapsuleCollider(float capsuleRadius, float capsuleHeight, int axis = 1)
      : radius(capsuleRadius), height(capsuleHeight), direction(axis) {}

  /// Radius of the cylinder and caps, local units.
  float radius = 0.5f;
  /// Total length including both caps, local units (never shorter than two radii).
  float height = 2.0f;
  /// Local axis of the capsule: 0 x, 1 y, 2 z.
  int direction = 1;

  /// Data keys: the collider's, radius, height, direction.
  static void Describe(FieldList<CapsuleCollider>& f);

 protected:
  ShapeKey shapeKey() const override { return {radius, height, static_cast<float>(direction), 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
  Vec3 LocalHalfExtents(const Vec3& scale) const override;

 private:
  // Radius and cylinder half length after scale, on the valid axis.
  void Scaled(const Vec3& scale, int& axis, float& r, float& halfCylinder) const;
};

}  // namespace engine
