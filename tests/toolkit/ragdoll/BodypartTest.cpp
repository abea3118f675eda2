// Limb set-up: matching object names to bones, the slerp drive, the chain mass and the kinematic switch.

#include "tests/toolkit/ragdoll/RagdollFixture.h"

namespace QuorvinExtra::test {
namespace {

using P = PartName;

TEST(BodypartMatchTest, NamesWithAndWithoutAPrefixFindTheNearestBone) {
  struct Case {
    const char* objectName;
    PartName expected;
  };
  const Case cases[] = {
      {"mixamorig_LeftForeArm", P::LeftForeArm},  // prefix and "_" dropped
      {"RightHand", P::RightHand},                // no "_": the whole name
      {"Head", P::Head},
      {"Neck_Head", P::Head},        // everything up to the first "_" goes, even a bone name
      {"a_b_Head", P::Head},         // only up to the first: "b_Head" is still nearest to Head
      {"Rig_Hips", P::Hip},          // a plural
      {"Rig_LeftFot", P::LeftFoot},  // a missing letter
      {"Rig_leftarm", P::LeftArm},   // case counts (two edits), but the arm is still nearest
      {"Spine3", P::Spine},          // one edit from Spine, Spine1 and Spine2: the one declared first
      {"Nose", P::None},             // None is a candidate like any other
      {"Rig_", P::Hip},              // nothing left: the shortest name wins
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bodypart::MatchPartName(c.objectName), c.expected) << '"' << c.objectName << '"';
  }
}

using BodypartTest = RagdollFixture;

TEST_F(BodypartTest, SetupBindsTheLimbsOwnPartsAndNamesIt) {
  Doll* doll = SpawnDoll();
  ASSERT_NE(doll, nullptr);
  ASSERT_EQ(doll->bodyparts.size(), 5u);
  const PartName order[] = {P::Hip, P::Spine, P::Head, P::LeftArm, P::RightArm};
  for (size_t i = 0; i < 5; ++i) {
    Bodypart* limb = doll->bodyparts[i].Get();
    EXPECT_EQ(limb->partName, order[i]) << limb->gameObject().name();
    EXPECT_EQ(limb->rb.Get(), limb->gameObject().GetComponent<engine::Rigidbody>());
    EXPECT_EQ(limb->joint.Get(), limb->gameObject().GetComponent<engine::ConfigurableJoint>());
    EXPECT_EQ(limb->col.Get(), limb->gameObject().GetComponent<engine::Collider>());
  }
  EXPECT_EQ(doll->hip.Get(), doll->bodyparts[0].Get());
  EXPECT_FALSE(doll->hip->joint) << "the root limb has no joint";
  // The start pose is where the limb came to life.
  Bodypart* arm = Limb(*doll, P::LeftArm);
  EXPECT_EQ(arm->startPosition(), Vec3(-0.08f, 0.45f, 0));
  EXPECT_EQ(arm->startRotation(), Quat(1, 0, 0, 0));
  arm->transform().SetLocalPosition(Vec3(1, 2, 3));
  EXPECT_EQ(arm->startPosition(), Vec3(-0.08f, 0.45f, 0)) << "never refreshed";
}

TEST_F(BodypartTest, SlerpDriveAndKinematicSwitchActOnTheLimbsOwnJointAndBody) {
  Doll* doll = SpawnDoll();
  Bodypart* spine = Limb(*doll, P::Spine);
  spine->SetSlerpDrive({7, 0.5f, 42});
  EXPECT_EQ(spine->joint->slerpDrive.positionSpring, 7);
  EXPECT_EQ(spine->joint->slerpDrive.positionDamper, 0.5f);
  EXPECT_EQ(spine->joint->slerpDrive.maximumForce, 42);
  Bodypart* hip = doll->hip.Get();
  hip->SetSlerpDrive({7, 0.5f, 42});  // no joint: nothing to set, nothing breaks
  spine->Solidify(true);
  EXPECT_TRUE(spine->rb->isKinematic());
  EXPECT_FALSE(hip->rb->isKinematic());
  spine->Solidify(false);
  EXPECT_FALSE(spine->rb->isKinematic());
}

TEST_F(BodypartTest, ChainMassCountsTheJointedLimbsBelowThroughTheirMassScales) {
  Doll* doll = SpawnDoll();
  Bodypart* hip = doll->hip.Get();
  Bodypart* spine = Limb(*doll, P::Spine);
  auto mass = [&](P name) { return Limb(*doll, name)->rb->mass(); };
  const float below = mass(P::Head) * Limb(*doll, P::Head)->joint->massScale +
                      mass(P::LeftArm) * Limb(*doll, P::LeftArm)->joint->massScale +
                      mass(P::RightArm) * Limb(*doll, P::RightArm)->joint->massScale;
  EXPECT_FLOAT_EQ(spine->CalculateMass(false, true), below);
  EXPECT_FLOAT_EQ(spine->CalculateMass(true, true), below + mass(P::Spine));
  EXPECT_FLOAT_EQ(spine->CalculateMass(true, false), mass(P::Spine));
  EXPECT_FLOAT_EQ(spine->CalculateMass(false, false), 0);
  EXPECT_FLOAT_EQ(hip->CalculateMass(true, true), kTotalMass) << "mass scales are 1 after the set-up";
  // A scaled joint counts its limb at that scale.
  Limb(*doll, P::Head)->joint->massScale = 2;
  EXPECT_FLOAT_EQ(spine->CalculateMass(false, true), below + mass(P::Head));
}

}  // namespace
}  // namespace QuorvinExtra::test
