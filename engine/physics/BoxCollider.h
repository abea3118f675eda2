#pragma once
// A box collider: `size` along the object's local axes, around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  /// A box of the given full size (metres, local units).
  explicit BoxCollider(const Vec3& boxSize) : size(boxSize) {}

  /// Full edge lengths in local units.
  Vec3 size{1};

  /// Data keys: the collider's, size.
  static void Describe(FieldList<BoxCollider>& f);

 protected:
  ShapeKey shapeKey() const override { return {size.x, size.y, size.z, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
  Vec3 LocalHalfExtents(const Vec3& scale) const override;
};

}  // namespace engine
