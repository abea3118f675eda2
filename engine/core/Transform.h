#pragma once
// Position, rotation and scale of a game object, and the object hierarchy. The world pose is derived
// from the parent chain and cached until something in the chain moves.

#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class GameObject;

/// Reference frame of a relative move or rotation.
enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// The object this transform belongs to.
  GameObject& gameObject() const { return *owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  /// Local Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  /// Sets local position and rotation in one go (one invalidation).
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

  /// World position.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  /// World rotation.
  Quat rotation() const;
  void SetRotation(const Quat& q);
  /// Sets world position and rotation in one go.
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  /// World Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  /// Approximate world scale (product of the chain's local scales).
  Vec3 lossyScale() const;

  /// World direction of local +z, +y, +x.
  Vec3 forward() const;
  Vec3 up() const;
  Vec3 right() const;
  /// Turns the object so its +z points along `dir` (keeping world up as up).
  void SetForward(const Vec3& dir);

  /// Local-to-world matrix (cached).
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  /// Rotates a direction into world space (scale ignored).
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  /// Rotates and scales a vector into world space (translation ignored).
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;

  /// Moves by `delta` in world space or in the object's own frame.
  void Translate(const Vec3& delta, Space space = Space::Self);
  /// Rotates by Euler angles (degrees) in the object's own frame or in world space.
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  /// Rotates by `angle` degrees about `axis` through `point` (world space).
  void RotateAround(const Vec3& point, const Vec3& axis, float angleDegrees);
  /// Turns +z towards a world point.
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

  /// The parent, or null for a root.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  /// The topmost ancestor (itself for a root).
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Position among its siblings (or among the scene's roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// True when this is `other` or below it.
  bool IsChildOf(const Transform& other) const;
  /// Descendant by a "/"-separated path of names ("Model/Root"); null when absent.
  Transform* Find(std::string_view path) const;

  /// Set whenever this transform or an ancestor changed; whoever syncs from it (physics) clears it.
  bool hasChanged = true;

 private:
  friend class GameObject;
  friend class World;
  void Invalidate();
  void UpdateWorld() const;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};

  mutable bool dirty_ = true;
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
};

}  // namespace engine
