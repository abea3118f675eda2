/*
 * Converts a wanted limb rotation into the value a configurable joint takes as its target. The
 * entry point picks the local or world variant from the joint's own flag; both end in the same
 * frame calculation, and the world variant first takes the parent's rotation out of the wanted
 * one. A mismatch between variant and flag is logged, and the target is still written.
 */
#include "toolkit/ragdoll/JointExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ConfigurableJoint.h"

namespace QuorvinExtra {

engine::Quat JointExtensions::TargetFor(const engine::ConfigurableJoint& joint, const engine::Quat& target,
                                        const engine::Quat& start) {
  const engine::Vec3 right = joint.axis;
  // Two cross products make the frame orthogonal even if secondaryAxis is not exactly
  // perpendicular to axis. The two must not be parallel, as the cross product would then be zero
  // and could not be normalised. Axis (1,0,0) with secondary (0,1,0) gives forward (0,0,1) and up
  // (0,1,0).
  const engine::Vec3 forward = glm::normalize(glm::cross(joint.axis, joint.secondaryAxis));
  const engine::Vec3 up = glm::normalize(glm::cross(forward, right));
  const engine::Quat w = engine::math::LookRotation(forward, up);
  // The order of the factors matters, since quaternion products do not commute. When target equals
  // start the middle cancels and the result is identity, whatever the frame.
  return glm::normalize(glm::inverse(w) * glm::inverse(target) * start * w);
}

void JointExtensions::SetTargetRotation(engine::ConfigurableJoint& joint, const engine::Quat& targetRotation,
                                        const engine::Quat& startRotation) {
  if (joint.configuredInWorldSpace) {
    SetTargetRotationWorld(joint, targetRotation, startRotation);
  } else {
    SetTargetRotationLocal(joint, targetRotation, startRotation);
  }
}

void JointExtensions::SetTargetRotationLocal(engine::ConfigurableJoint& joint, const engine::Quat& targetLocalRotation,
                                             const engine::Quat& startLocalRotation) {
  if (joint.configuredInWorldSpace) {
    engine::Log::Error(
        "SetTargetRotationLocal should not be used with joints that are configured in world space. For world "
        "space joints, use SetTargetRotation.");
  }
  joint.targetRotation = TargetFor(joint, targetLocalRotation, startLocalRotation);
}

void JointExtensions::SetTargetRotationWorld(engine::ConfigurableJoint& joint, const engine::Quat& targetWorldRotation,
                                             const engine::Quat& startWorldRotation) {
  if (!joint.configuredInWorldSpace) {
    engine::Log::Error(
        "SetTargetRotation must be used with joints that are configured in world space. For local space joints, "
        "use SetTargetRotationLocal.");
  }
  engine::Quat target = targetWorldRotation;
  if (const engine::Transform* parent = joint.transform().parent()) target = glm::inverse(parent->rotation()) * target;
  joint.targetRotation = TargetFor(joint, target, startWorldRotation);
}

}  // namespace QuorvinExtra
