#pragma once
// Turns "I want this limb at local rotation T" into a configurable joint's target rotation. The joint
// drives its body's rotation relative to the connected body to S * W * target^-1 * W^-1 (S: that relative
// rotation when the joint was set up, W: the joint frame), so the target that reaches T is
// W^-1 * T^-1 * S * W.

#include "engine/math/Types.h"

namespace engine {
class ConfigurableJoint;
}

namespace QuorvinExtra {

class JointExtensions {
 public:
  /// Sets the target so the limb reaches `targetRotation` from `startRotation`, picking the world or local
  /// variant by the joint's configuredInWorldSpace flag.
  static void SetTargetRotation(engine::ConfigurableJoint& joint, const engine::Quat& targetRotation,
                                const engine::Quat& startRotation);
  /// Local-space variant: both rotations are the limb's local rotation. Logs an error (and still sets the
  /// target) on a joint configured in world space.
  static void SetTargetRotationLocal(engine::ConfigurableJoint& joint, const engine::Quat& targetLocalRotation,
                                     const engine::Quat& startLocalRotation);
  /// World-space variant: the wanted rotation is a world rotation, brought into the parent's frame first.
  /// Logs an error (and still sets the target) on a joint configured in local space.
  static void SetTargetRotationWorld(engine::ConfigurableJoint& joint, const engine::Quat& targetWorldRotation,
                                     const engine::Quat& startWorldRotation);

  /// The target rotation W^-1 * T^-1 * S * W for the joint's axes, without touching the joint.
  static engine::Quat TargetFor(const engine::ConfigurableJoint& joint, const engine::Quat& target,
                                const engine::Quat& start);
};

}  // namespace QuorvinExtra
