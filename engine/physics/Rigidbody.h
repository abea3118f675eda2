#pragma once
// A simulated or kinematic rigid body. Its shape is made of the colliders on its object and on the
// children that have no nearer body. A simulated body writes its transform after every physics step; a
// kinematic one follows its transform (tweens, animation, a moving parent), pushing what it meets with the
// velocity of that motion (a move faster than 50 m/s or 50 rad/s counts as a placement and gives none).
// Setting the transform of a simulated body from code teleports it; its velocity is kept.
//
// Units: kilograms, metres, seconds, radians (angular velocities in rad/s, world space).

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/ForceMode.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

template <class T>
class FieldList;
class Collider;
class ConfigurableJoint;

class Rigidbody final : public Component {
 public:
  /// Angular speed cap of a new body, rad/s.
  static constexpr float kDefaultMaxAngularVelocity = 7.0f;

  /// A simulated 1 kg body; it joins the physics world when enabled.
  Rigidbody();
  ~Rigidbody() override;

  /// Mass in kilograms (> 0).
  float mass() const { return mass_; }
  /// Sets the mass; a value <= 0 is refused with a warning.
  void SetMass(float kilograms);

  /// True: moved only by its transform, pushes simulated bodies, ignores forces.
  bool isKinematic() const { return kinematic_; }
  /// Switches between kinematic and simulated; safe at any time, joints are kept. Going back to simulated
  /// starts from rest (the kinematic motion's velocity is dropped).
  void SetKinematic(bool kinematic);

  /// True: world gravity accelerates the body.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  /// Linear drag, 1/s (velocity shrinks by 1 / (1 + drag * dt) per step); >= 0.
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  /// Angular drag, 1/s (same rule as drag); >= 0, default 0.05.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  /// Largest angular speed, rad/s (default 7); the body is slowed to it after each step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  /// Continuous collision detection for fast, thin bodies (feet against the ground).
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool on);
  /// True (the default): drawn at the blend of its last two step poses by the frame's time, so it moves
  /// smoothly at any frame rate; the transform game code reads keeps the simulated pose.
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool on) { interpolate_ = on; }

  /// Data keys (through the setters): mass, isKinematic, useGravity, drag, angularDrag,
  /// maxAngularVelocity, continuousCollision (interpolate is code-only: every body draws blended unless told).
  static void Describe(FieldList<Rigidbody>& f);

  /// Linear velocity of the centre of mass, m/s.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& metresPerSecond);
  /// Angular velocity, rad/s, world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  /// Velocity of a world point moving with the body, m/s.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  /// World position of the body's object (its transform origin), as the physics sees it.
  Vec3 position() const;
  /// Teleports the body and its transform to a world position.
  void SetPosition(const Vec3& worldPosition);
  /// World rotation of the body.
  Quat rotation() const;
  /// Teleports the body and its transform to a world rotation.
  void SetRotation(const Quat& worldRotation);
  /// Moves a kinematic body to a pose by the next step, so it pushes what it meets; teleports a simulated one.
  void MovePosition(const Vec3& worldPosition);
  void MoveRotation(const Quat& worldRotation);

  /// Centre of mass in the object's local space (by default the volume-weighted centre of its colliders).
  Vec3 centerOfMass() const;
  /// Fixes the centre of mass (local space); ResetCenterOfMass goes back to the automatic one.
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  /// Centre of mass in world space.
  Vec3 worldCenterOfMass() const;

  /// Applies a force in `mode`, at the centre of mass or at a world point (which also turns the body).
  /// Ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force, std::optional<Vec3> worldPoint = std::nullopt);
  /// Applies a torque (world axes) in `mode`; VelocityChange adds exactly the given angular velocity.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BodyShapeBuilder;
  friend class TransformSync;
  friend class DrawPoses;
  friend class CollisionTag;
  friend class ConfigurableJoint;
  friend class ContactTracker;
  friend class PhysicsQuery;

  // Body-frame (centre of mass) pose from the transform, and back.
  void BodyPoseFromTransform(Vec3& position, Quat& rotation) const;
  // Bullet's damping factors for the fixed step (Bullet damps by (1 - d)^dt, we by 1 / (1 + drag * dt)).
  void UpdateDamping(float fixedDelta);
  // Mass and inertia as Bullet should see them now (zero while kinematic).
  void ApplyMassProps();
  // Bullet's continuous collision settings for the current shape.
  void ApplyContinuous();
  // Tells the physics world that kinematic, gravity or continuous collision changed.
  void NotifyModeChanged();

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> empty_;        // shape of a body without colliders
  std::unique_ptr<btCompoundShape> compound_;      // several shapes, or one off the centre of mass
  std::vector<Ref<Collider>> solids_;              // the shapes, in child order of compound_
  std::vector<std::pair<Vec3, Quat>> solidPoses_;  // each shape's pose relative to the transform when built
  Vec3 comOffset_{0};                              // centre of mass from the transform origin, body axes, scaled
  Vec3 userCom_{0};
  Vec3 localInertia_{0.1f};
  Vec3 builtScale_{1};  // world scale of the object when the shape was built
  bool autoCom_ = true;

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
  bool continuous_ = false;
  float dampingStep_ = -1;  // fixed step the Bullet damping factors were computed for

  bool registered_ = false;
  bool inWorld_ = false;
  bool shapeDirty_ = true;
  bool hasChildColliders_ = false;  // some collider sits on a child object: its relative pose is watched
  int builtLayer_ = -1;
  int depth_ = 0;
  Vec3 preStepVelocity_{0};
  // The world poses of the last two steps, for drawing between them (DrawPoses).
  bool interpolate_ = true;
  bool drawKnown_ = false;
  std::pair<Vec3, Quat> drawPrevious_{Vec3(0), Quat(1, 0, 0, 0)};
  std::pair<Vec3, Quat> drawCurrent_{Vec3(0), Quat(1, 0, 0, 0)};
};

}  // namespace engine
