// Joint targets: the target written for a wanted rotation is the one the joint's own frame convention
// turns back into that rotation, for local and world-configured joints, and a mismatched call is reported.

#include "tests/toolkit/ragdoll/RagdollFixture.h"
#include "toolkit/ragdoll/JointExtensions.h"

namespace QuorvinExtra::test {
namespace {

using JointExtensionsTest = RagdollFixture;

// What the drive aims the body's rotation relative to its parent at: S * W * target^-1 * W^-1 with W the
// frame the engine set the joint up with.
Quat Aim(const engine::ConfigurableJoint& joint, const Quat& start) {
  const Quat w = joint.jointFrame();
  return start * w * glm::inverse(joint.targetRotation) * glm::inverse(w);
}

TEST_F(JointExtensionsTest, TheTargetMakesTheDriveAimAtTheWantedLocalRotation) {
  Doll* doll = SpawnDoll();
  Step();  // joints set up
  const Quat starts[] = {Quat(1, 0, 0, 0), engine::math::FromEuler(10, -20, 5)};
  const Vec3 wanted[] = {{0, 0, -40}, {25, 70, -10}, {170, 0, 0}};
  for (const auto& limb : doll->bodyparts) {
    if (!limb->joint) continue;
    for (const Quat& s : starts) {
      for (const Vec3& w : wanted) {
        const Quat t = engine::math::FromEuler(w);
        JointExtensions::SetTargetRotation(*limb->joint, t, s);
        EXPECT_LT(engine::math::Angle(Aim(*limb->joint, s), t), 0.01f) << limb->gameObject().name();
      }
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(JointExtensionsTest, WorldJointsTakeTheWantedRotationIntoTheParentsFrame) {
  Doll* doll = SpawnDoll();
  Bodypart* arm = Limb(*doll, PartName::LeftArm);
  arm->transform().parent()->SetRotation(engine::math::FromEuler(0, 90, 0));
  engine::ConfigurableJoint& joint = *arm->joint;
  joint.configuredInWorldSpace = true;
  const Quat world = engine::math::FromEuler(0, 90, -40);
  const Quat start = engine::math::FromEuler(5, 0, 0);
  JointExtensions::SetTargetRotation(joint, world, start);
  const Quat expected = JointExtensions::TargetFor(joint, engine::math::FromEuler(0, 0, -40), start);
  EXPECT_LT(engine::math::Angle(joint.targetRotation, expected), 0.01f);
  EXPECT_TRUE(errors.empty()) << "the dispatch picks the matching variant";
}

TEST_F(JointExtensionsTest, TheMismatchedVariantIsReportedButStillSetsTheTarget) {
  Doll* doll = SpawnDoll();
  engine::ConfigurableJoint& joint = *Limb(*doll, PartName::Spine)->joint;
  const Quat t = engine::math::FromEuler(30, 0, 0);
  JointExtensions::SetTargetRotationWorld(joint, t, Quat(1, 0, 0, 0));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "SetTargetRotation must be used with joints that are configured in world space. For local space joints, "
            "use SetTargetRotationLocal.");
  EXPECT_NE(joint.targetRotation, Quat(1, 0, 0, 0));

  joint.configuredInWorldSpace = true;
  joint.targetRotation = Quat(1, 0, 0, 0);
  JointExtensions::SetTargetRotationLocal(joint, t, Quat(1, 0, 0, 0));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1],
            "SetTargetRotationLocal should not be used with joints that are configured in world space. For world "
            "space joints, use SetTargetRotation.");
  EXPECT_LT(engine::math::Angle(joint.targetRotation, JointExtensions::TargetFor(joint, t, Quat(1, 0, 0, 0))), 0.01f);
}

}  // namespace
}  // namespace QuorvinExtra::test
