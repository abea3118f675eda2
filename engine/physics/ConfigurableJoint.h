#pragma once
// A joint between this object's Rigidbody and a connected body (or the world), with per-axis motion, limits
// and implicit angular drives. The drives are solved as constraint rows, not as torques, so stiff drives
// on light limbs stay stable at the fixed step.
//
// The joint frame: x = axis, z = normalise(axis x secondaryAxis), y = normalise(z x axis), given in the
// body's local space (world space when configuredInWorldSpace). With W the rotation of that frame and S the
// body's rotation relative to the connected body (to the world without one) when the joint was set up, the
// drives bring that relative rotation to S * W * targetRotation^-1 * W^-1, and the relative angular
// velocity to targetAngularVelocity (joint frame). The frame is set up when the joint is enabled and again
// whenever connectedBody, the anchors or the axes change.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/JointTypes.h"

namespace engine {

template <class T>
class FieldList;
class JointConstraint;
class Rigidbody;

class ConfigurableJoint final : public Component {
 public:
  /// A joint with every axis free and no drive; it needs a Rigidbody on the same object.
  ConfigurableJoint();
  ~ConfigurableJoint() override;

  /// The body this joint ties to; unset (or destroyed): the world.
  Ref<Rigidbody> connectedBody;
  /// Joint point in this object's local space.
  Vec3 anchor{0};
  /// Joint point in the connected body's local space (world space without one).
  Vec3 connectedAnchor{0};
  /// True: connectedAnchor is computed at set-up so the joint starts satisfied.
  bool autoConfigureConnectedAnchor = true;
  /// Primary axis (joint x), local space of this object.
  Vec3 axis{1, 0, 0};
  /// Secondary axis (joint y before orthogonalising), local space of this object.
  Vec3 secondaryAxis{0, 1, 0};
  /// True: axis and secondaryAxis are in world space.
  bool configuredInWorldSpace = false;

  /// Linear freedom along joint x, y, z.
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  /// Angular freedom about joint x (twist), y and z (swing).
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;

  /// Distance (metres) the anchor may drift along the Limited linear axes.
  SoftJointLimit linearLimit;
  /// Twist limits about joint x, degrees (low <= 0 <= high).
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  /// Swing limits about joint y and z, degrees (symmetric; both Limited: an elliptical cone).
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;

  /// Drive about joint x in XYAndZ mode.
  JointDrive angularXDrive;
  /// Drive about joint y and z in XYAndZ mode.
  JointDrive angularYZDrive;
  /// Drive about every axis in Slerp mode.
  JointDrive slerpDrive;
  /// Which drives act.
  RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
  /// Target rotation in the joint frame (see the header comment for its meaning).
  Quat targetRotation{1, 0, 0, 0};
  /// Target angular velocity of this body relative to the connected one, rad/s, joint frame.
  Vec3 targetAngularVelocity{0};

  /// Scale of this body's inverse mass and inertia as the joint sees them (> 0).
  float massScale = 1;
  /// Scale of the connected body's inverse mass and inertia as the joint sees them (> 0).
  float connectedMassScale = 1;
  /// True: the two bodies still collide with each other.
  bool enableCollision = false;

  /// Data keys: the public fields above, by name (connectedBody as an object path).
  static void Describe(FieldList<ConfigurableJoint>& f);

  /// The joint frame's rotation in this body's local space (x = axis...), as set up.
  Quat jointFrame() const { return frame_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Records the frame, rest rotation and (auto) connected anchor from the current transforms.
  void SetUp();
  // True when a field that defines the frame changed since SetUp.
  bool NeedsSetUp() const;
  // Copies the fields into the Bullet constraint for a step of `h` seconds.
  void PushSettings(float h, float erp);

  Rigidbody* body_ = nullptr;
  std::unique_ptr<JointConstraint> constraint_;
  bool registered_ = false;
  bool setUp_ = false;
  bool warnedNoBody_ = false;
  bool builtCollision_ = false;
  Quat frame_{1, 0, 0, 0};  // joint frame in body-local space
  Quat rest_{1, 0, 0, 0};   // body rotation relative to the connected body at set-up
  struct SetUpKey {
    ObjectId connected;
    Vec3 anchor, connectedAnchor, axis, secondaryAxis;
    bool world, autoAnchor;
  } setUpKey_{};
};

}  // namespace engine
