#pragma once
// Base of the collider components. A collider belongs to the nearest enabled Rigidbody on its object or
// an ancestor (it becomes one of the body's shapes) or, without one, is static. Shape fields are designer
// fields: change them at any time, the physics world rebuilds the shape before its next step. What a
// body's shapes meet is decided by the layer of the body's object; queries test each collider's own layer.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

template <class T>
class FieldList;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  /// True: the collider reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space (scaled with the object).
  Vec3 center{0};

  /// Data keys of every collider: isTrigger, center.
  static void Describe(FieldList<Collider>& f);

  /// The body this collider moves with (nearest enabled Rigidbody on its object or above), or null.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape, from the transform alone (no collision margins, no renderer).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();

  /// Parameters of the concrete shape, compared between steps to notice designer changes.
  using ShapeKey = std::array<float, 5>;
  /// The concrete shape's parameters.
  virtual ShapeKey shapeKey() const = 0;
  /// Builds the Bullet shape for the object's world scale `scale` (absolute values).
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
  /// Volume of the scaled shape, cubic metres (weights the centre of mass of a body with several shapes).
  virtual float Volume(const Vec3& scale) const = 0;
  /// Half extents of the shape's box in its own (centre-aligned, object-rotated) frame, scaled.
  virtual Vec3 LocalHalfExtents(const Vec3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend class BodyShapeBuilder;
  friend class TransformSync;
  friend class CollisionTag;
  friend class Rigidbody;
  friend class ContactTracker;
  friend class PhysicsQuery;

  // State owned by the physics world.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own collision object (static colliders, triggers)
  Ref<Rigidbody> attached_;                    // body it rides on (also for triggers on a body)
  bool registered_ = false;
  bool inWorld_ = false;
  bool builtTrigger_ = false;
  bool untested_ = false;  // a trigger (re-)entered the world and no step has tested it yet
  int builtLayer_ = -1;
  ShapeKey builtKey_{};
  Vec3 builtCenter_{0};
  Vec3 builtScale_{0};
};

}  // namespace engine
