// The doll on the ground under gravity: its drives hold a pose, going limp lets it fall, and freezing it
// and letting it go again neither throws it about nor pulls it apart.

#include "tests/toolkit/ragdoll/RagdollFixture.h"

namespace QuorvinExtra::test {
namespace {

using P = PartName;
using DollPhysicsTest = RagdollFixture;

// Largest angle (degrees) between a jointed limb's local rotation and the pose's.
float WorstPoseError(const Doll& doll, const Pose& pose) {
  float worst = 0;
  for (const PosePart& part : pose.parts) {
    for (const auto& limb : doll.bodyparts) {
      if (limb->partName == part.part && limb->joint) {
        worst = std::max(worst, engine::math::Angle(limb->transform().localRotation(), part.localRot));
      }
    }
  }
  return worst;
}

bool AllFinite(const Doll& doll) {
  for (const auto& limb : doll.bodyparts) {
    const Vec3 p = limb->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

TEST_F(DollPhysicsTest, HoldsAPoseGoesLimpAndFallsThenFreezesAndComesBackWhole) {
  Ground();
  Doll* doll = SpawnDoll();
  ASSERT_NE(doll, nullptr);
  Bodypart* head = Limb(*doll, P::Head);
  const float standingHead = head->transform().position().y;

  // Held: the drives bring the limbs to the pose and keep them there against gravity.
  const Pose* raised = doll->FollowPose("raised");
  ASSERT_NE(raised, nullptr);
  Step(150);
  EXPECT_LT(WorstPoseError(*doll, *raised), 3.0f);
  EXPECT_GT(head->transform().position().y, standingHead - 0.05f);
  float fastest = 0;
  for (int i = 0; i < 50; ++i) {
    Step();
    fastest = std::max(fastest, FastestLimb(*doll));
  }
  EXPECT_LT(fastest, 0.05f) << "held still";
  EXPECT_LT(WorstJointGap(*doll), 0.01f);

  // Limp: the upper body folds over onto the ground.
  doll->Loosen();
  Step(150);
  EXPECT_LT(head->transform().position().y, standingHead - 0.3f);
  EXPECT_GT(WorstPoseError(*doll, *raised), 20.0f);
  EXPECT_LT(WorstJointGap(*doll), 0.02f);
  EXPECT_TRUE(AllFinite(*doll));

  // Frozen and snapped back to the pose: the bodies follow their transforms exactly and stay put.
  doll->Solidify(true);
  doll->ClearFollowingPose();
  ASSERT_NE(doll->SetToPose("raised"), nullptr);
  Step(5);
  EXPECT_LT(WorstPoseError(*doll, *raised), 0.01f);
  EXPECT_NEAR(head->transform().position().y, standingHead, 0.05f);
  for (const auto& limb : doll->bodyparts) EXPECT_TRUE(limb->rb->isKinematic());

  // Let go with the drives on again: it holds the pose it was frozen in, without a kick.
  doll->Solidify(false);
  doll->ClearVelocity();
  doll->FollowPose("raised");
  fastest = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    fastest = std::max(fastest, FastestLimb(*doll));
  }
  EXPECT_LT(fastest, 0.5f);
  EXPECT_LT(WorstPoseError(*doll, *raised), 3.0f);
  EXPECT_LT(WorstJointGap(*doll), 0.01f);
  EXPECT_TRUE(AllFinite(*doll));
}

TEST_F(DollPhysicsTest, ChasingANewPoseMovesTheLimbsToIt) {
  Ground();
  Doll* doll = SpawnDoll();
  doll->FollowPose("raised");
  Step(100);
  const Pose* bowed = doll->FollowPose("bowed");
  ASSERT_NE(bowed, nullptr);
  EXPECT_GT(WorstPoseError(*doll, *bowed), 20.0f);
  Step(150);
  // Bowed 30 degrees, the upper body leans about 8 N·m on a spring of 100 N·m/rad: a few degrees of sag.
  EXPECT_LT(WorstPoseError(*doll, *bowed), 6.0f);
}

}  // namespace
}  // namespace QuorvinExtra::test
