// The doll's whole-body operations and its three ways of applying a pose, without waiting on physics.

#include "tests/toolkit/ragdoll/RagdollFixture.h"
#include "toolkit/ragdoll/JointExtensions.h"
#include "toolkit/ragdoll/PartNameUtils.h"

namespace QuorvinExtra::test {
namespace {

using P = PartName;
using DollTest = RagdollFixture;

// Compares floats exactly on purpose: a drive has to reach the joint with its three values
// unchanged, so no tolerance is wanted.
bool SameDrive(const engine::JointDrive& d, const Bodypart::CustomJointDrive& c) {
  return d.positionSpring == c.spring && d.positionDamper == c.damp && d.maximumForce == c.maxForce;
}

TEST_F(DollTest, FollowingThePoseAlreadyFollowedChangesNothingUntilCleared) {
  Doll* doll = SpawnDoll();
  Bodypart* spine = Limb(*doll, P::Spine);
  // The two drives differ in all three values, so the checks below can tell which one was applied
  // last.
  const Bodypart::CustomJointDrive a{50, 2, 100}, b{80, 4, 200};
  const Pose* raised = doll->FollowPose("raised", a);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(doll->followingPose(), raised);
  EXPECT_TRUE(SameDrive(spine->joint->slerpDrive, a));
  const Quat target = spine->joint->targetRotation;
  // A joint's target is not the local rotation itself but is expressed in the joint's frame,
  // relative to the limb's start rotation. The expected value therefore goes through TargetFor
  // instead of being compared with the raw Euler angles.
  EXPECT_LT(engine::math::Angle(target, JointExtensions::TargetFor(*spine->joint, engine::math::FromEuler(kRaisedSpine),
                                                                   spine->startRotation())),
            0.01f);

  spine->joint->targetRotation = Quat(1, 0, 0, 0);  // someone else moved it: a repeat must not repair it
  EXPECT_EQ(doll->FollowPose("raised", b), raised);
  EXPECT_TRUE(SameDrive(spine->joint->slerpDrive, a)) << "not even a different drive is applied";
  EXPECT_EQ(spine->joint->targetRotation, Quat(1, 0, 0, 0));

  // Going limp keeps the followed pose, so following it again does not tighten the joints.
  doll->Loosen();
  // No drive is passed here, so if the repeat were not ignored, the default drive would replace
  // the loose one.
  doll->FollowPose("raised");
  EXPECT_TRUE(SameDrive(spine->joint->slerpDrive, doll->loosenDrive));

  doll->ClearFollowingPose();
  EXPECT_EQ(doll->followingPose(), nullptr);
  // Once cleared, the same name counts as a new pose: drive b is applied, and the target that was
  // overwritten with the identity above is computed again.
  EXPECT_EQ(doll->FollowPose("raised", b), raised);
  EXPECT_TRUE(SameDrive(spine->joint->slerpDrive, b));
  EXPECT_EQ(spine->joint->targetRotation, target);

  // Without an override the default drive is used; an unknown name changes nothing.
  EXPECT_NE(doll->FollowPose("bowed"), nullptr);
  EXPECT_TRUE(SameDrive(spine->joint->slerpDrive, doll->defaultDrive));
  const Pose* bowed = doll->followingPose();
  // The name is looked up before anything is written, so a failed call leaves both the followed
  // pose and the joint drives as they were.
  EXPECT_EQ(doll->FollowPose("nothing"), nullptr);
  EXPECT_EQ(doll->followingPose(), bowed);
  EXPECT_TRUE(SameDrive(spine->joint->slerpDrive, doll->defaultDrive));
}

TEST_F(DollTest, FollowPrefersTheManualPoseAndUsesItsRotationAsTheTarget) {
  Doll* doll = SpawnDoll();
  Bodypart* arm = Limb(*doll, P::LeftArm);
  Bodypart* spine = Limb(*doll, P::Spine);
  const Quat spineTarget = spine->joint->targetRotation;
  const Pose* curl = doll->FollowPose("curl");
  ASSERT_NE(curl, nullptr);
  EXPECT_TRUE(curl->isManual);
  // The manual pose's angles go straight into the joint, without the conversion through TargetFor
  // that a sampled pose gets in the test above.
  EXPECT_EQ(arm->joint->targetRotation, engine::math::FromEuler(0, 0, 300)) << "taken as it stands";
  EXPECT_EQ(spine->joint->targetRotation, spineTarget) << "a limb the pose does not name is left alone";
}

TEST_F(DollTest, SnappingFindsTemplatesOnlyAndLeavesVelocitiesAndTheFollowedPose) {
  Doll* doll = SpawnDoll();
  Bodypart* spine = Limb(*doll, P::Spine);
  Bodypart* arm = Limb(*doll, P::LeftArm);
  // Following a different pose first gives the doll a followed pose that the snap could wrongly
  // replace or clear.
  const Pose* followed = doll->FollowPose("bowed");
  doll->SetVelocity(Vec3(0, 0, 2));
  const Pose* curl = doll->SetToPose("curl");
  ASSERT_NE(curl, nullptr);
  EXPECT_FALSE(curl->isManual) << "the template of that name, not the manual one";
  // The manual pose does not name the spine, so this bend can only come from the template. No
  // physics step has run since "bowed" was followed, so the joint drives cannot have caused it
  // either.
  EXPECT_LT(engine::math::Angle(spine->transform().localRotation(), engine::math::FromEuler(kBowedSpine)), 0.01f);
  EXPECT_EQ(doll->followingPose(), followed);
  EXPECT_EQ(spine->rb->velocity(), Vec3(0, 0, 2));

  const Quat armBefore = arm->transform().localRotation();
  EXPECT_EQ(doll->SetToPose("wave"), nullptr) << "manual poses are not snapped to";
  EXPECT_EQ(doll->SetToPose("Curl"), nullptr);
  EXPECT_EQ(doll->TweenToPose("wave", 0.2f), nullptr);
  EXPECT_EQ(arm->transform().localRotation(), armBefore);
  // A pose limb the doll lacks is skipped: the masked pose still snaps the rest.
  EXPECT_NE(doll->SetToPose("masked"), nullptr);
  EXPECT_EQ(arm->transform().localRotation(), armBefore);
  // The spine was still bowed from the earlier snap, so finding it at the raised angle shows that
  // the masked pose was really applied and not rejected as a whole.
  EXPECT_LT(engine::math::Angle(spine->transform().localRotation(), engine::math::FromEuler(kRaisedSpine)), 0.01f);
}

TEST_F(DollTest, TweeningReachesThePoseOverItsDuration) {
  Doll* doll = SpawnDoll();
  doll->Solidify(true);  // frozen, as while a tween moves it
  Bodypart* spine = Limb(*doll, P::Spine);
  Bodypart* arm = Limb(*doll, P::RightArm);
  ASSERT_NE(doll->TweenToPose("raised", 0.4f), nullptr);
  Step(10);  // 0.2 s: on the way
  const float halfway = engine::math::Angle(arm->transform().localRotation(), engine::math::FromEuler(kRaisedRightArm));
  // The wide bounds only require that the arm has left its start and not yet arrived, so the test
  // does not depend on the exact shape of the tween.
  EXPECT_GT(halfway, 0.5f);
  EXPECT_LT(halfway, 40.0f);
  // Fifteen more steps of 0.02 s bring the total to 0.5 s, which leaves 0.1 s of slack after the
  // 0.4 s tween ends.
  Step(15);
  EXPECT_LT(engine::math::Angle(arm->transform().localRotation(), engine::math::FromEuler(kRaisedRightArm)), 0.05f);
  EXPECT_LT(engine::math::Angle(spine->transform().localRotation(), engine::math::FromEuler(kRaisedSpine)), 0.05f);
  // A tween moves the limbs without registering its pose as followed, so a later FollowPose of the
  // same name is not taken for a repeat.
  EXPECT_EQ(doll->followingPose(), nullptr);
}

TEST_F(DollTest, PushesAndVelocitiesApplyToEveryLimbAlike) {
  // Without this, gravity would add momentum of its own during each step and blur the sums below.
  physics().SetGravity(Vec3(0));
  Doll* doll = SpawnDoll();
  doll->SetVelocity(Vec3(1, 2, 3));
  for (const auto& p : doll->bodyparts) EXPECT_EQ(p->rb->velocity(), Vec3(1, 2, 3)) << p->gameObject().name();
  doll->ClearVelocity();
  for (const auto& p : doll->bodyparts) {
    EXPECT_EQ(p->rb->velocity(), Vec3(0));
    EXPECT_EQ(p->rb->angularVelocity(), Vec3(0));
  }

  // The same impulse on each of the n limbs: the doll gains n times its momentum (the joints only pass it
  // between limbs, as long as they see both ends at their true mass).
  for (const auto& p : doll->bodyparts) {
    // The doll's set-up leaves this scale at the limb's mass divided by its neighbour's, for
    // example 0.5 for a limb half as heavy. With such scales the joint would not pass momentum on
    // evenly and the total would drift.
    if (p->joint) p->joint->connectedMassScale = 1;
  }
  doll->AddForce(Vec3(0, 0, 1), engine::ForceMode::Impulse);
  Step();
  Vec3 momentum(0);
  for (const auto& p : doll->bodyparts) momentum += p->rb->mass() * p->rb->velocity();
  // An impulse of 1 adds a momentum of 1 to a limb whatever its mass, so five limbs together carry
  // 5.
  EXPECT_NEAR(momentum.z, 5.0f, 0.02f);
  EXPECT_NEAR(momentum.x, 0.0f, 0.02f);

  // A velocity change at a point off the centre also turns each limb.
  doll->ClearVelocity();
  doll->AddForce(Vec3(0, 0, 1), engine::ForceMode::VelocityChange, Vec3(0, 2, 0));
  Step();
  EXPECT_GT(glm::length(Limb(*doll, P::Head)->rb->angularVelocity()), 0.1f);
  // Kinematic limbs ignore pushes.
  doll->ClearVelocity();
  doll->Solidify(true);
  const Vec3 frozenAt = doll->hip->transform().position();
  doll->AddForce(Vec3(0, 0, 10), engine::ForceMode::VelocityChange);
  Step();
  for (const auto& p : doll->bodyparts) EXPECT_TRUE(p->rb->isKinematic());
  // A velocity change of 10 would carry a free limb about 0.2 in one step of 0.02 s, far beyond
  // this tolerance.
  EXPECT_LT(glm::length(doll->hip->transform().position() - frozenAt), 1e-5f);
}

TEST_F(DollTest, MassSetUpSharesTheTotalByBoneAndEvensTheJointEnds) {
  Doll* doll = SpawnDoll();
  std::vector<PartName> names;
  for (const auto& p : doll->bodyparts) names.push_back(p->partName);
  // The weights are worked out for this doll's five bones only, so they add up to 1 and the limbs
  // together take the whole of kTotalMass.
  const auto weights = PartNameUtils::GetNormalizedMasses(names);
  float total = 0;
  for (const auto& p : doll->bodyparts) {
    EXPECT_NEAR(p->rb->mass(), kTotalMass * weights.at(p->partName), 1e-4f) << p->gameObject().name();
    total += p->rb->mass();
  }
  EXPECT_NEAR(total, kTotalMass, 1e-4f);
  // Normalising divides both weights by the same sum, so the ratio between two bones does not
  // depend on which other limbs the doll has.
  EXPECT_NEAR(doll->hip->rb->mass() / Limb(*doll, P::Spine)->rb->mass(), 2.0f, 1e-4f);

  for (const auto& p : doll->bodyparts) {
    // The root limb has no joint, hence no scales to check.
    if (!p->joint) continue;
    EXPECT_EQ(p->joint->massScale, 1.0f);
    // The scale is the limb's own mass over that of the body it hangs from: a limb of mass 1 on a
    // body of mass 2 gets 0.5.
    EXPECT_NEAR(p->joint->connectedMassScale, p->rb->mass() / p->joint->connectedBody->mass(), 1e-5f);
  }
  // A joint to the world has both scales at 1.
  Bodypart* head = Limb(*doll, P::Head);
  head->joint->connectedBody.Reset();
  // The 3 is a deliberately wrong leftover: CorrectMassScales has to write 1 here, and would fail
  // the check if it merely skipped joints that have no connected body.
  head->joint->connectedMassScale = 3;
  doll->CorrectMassScales();
  EXPECT_EQ(head->joint->connectedMassScale, 1.0f);
}

TEST_F(DollTest, TheLimbListSkipsInactiveLimbsAndFindsTheFirstHip) {
  Doll* doll = SpawnDoll();
  Limb(*doll, P::RightArm)->gameObject().SetActive(false);
  engine::GameObject* extra = engine::GameObject::Create("Spare_Hip", &doll->transform());
  extra->AddComponent<Bodypart>()->Setup();
  // The list is a snapshot, so it must be rebuilt after the hierarchy changes. One limb drops out
  // and one joins, which keeps the count at five.
  doll->FindBodyparts();
  ASSERT_EQ(doll->bodyparts.size(), 5u);
  EXPECT_EQ(doll->bodyparts.back().Get(), extra->GetComponent<Bodypart>());
  // Both the original hip and the spare match the hip bone. The spare was added last under the
  // root, so it ends the list and the original, met first, stays the doll's hip.
  EXPECT_EQ(doll->hip->gameObject().name(), "Doll_Hip");
  EXPECT_EQ(Limb(*doll, P::RightArm), nullptr);
}

}  // namespace
}  // namespace QuorvinExtra::test
