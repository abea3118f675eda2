// The pose library: which pose a name finds, sampling a clip on a copy of the character once, the
// normalised-time reading, masks, and missing clips.

#include "tests/toolkit/ragdoll/RagdollFixture.h"

namespace QuorvinExtra::test {
namespace {

using P = PartName;
using PoseHolderTest = RagdollFixture;

// Returns the first part for that bone, or null when the pose leaves the bone out, which is how
// the mask test recognises a skipped limb. The pointer leads into the pose's own list, so it is
// valid only as long as that list is.
const PosePart* PartOf(const Pose& pose, PartName name) {
  for (const PosePart& p : pose.parts) {
    if (p.part == name) return &p;
  }
  return nullptr;
}

TEST_F(PoseHolderTest, ManualPosesWinOnlyWhenAllowedAndNamesMatchExactly) {
  const PoseHolder* library = PoseHolder::Get(kLibrary);
  ASSERT_NE(library, nullptr);
  const Pose* manual = library->GetPose("curl", true);
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(manual->isManual);
  // Comparing addresses shows that the library hands out the manual pose itself and not a copy.
  EXPECT_EQ(manual, &ManualPose::Get(kManualCurl)->pose);
  const Pose* sampled = library->GetPose("curl", false);
  ASSERT_NE(sampled, nullptr);
  EXPECT_FALSE(sampled->isManual);
  EXPECT_EQ(sampled->name, "curl");

  EXPECT_EQ(library->GetPose("Curl", true), nullptr);
  EXPECT_EQ(library->GetPose("curl ", false), nullptr);
  EXPECT_NE(library->GetPose("wave", true), nullptr);
  EXPECT_EQ(library->GetPose("wave", false), nullptr) << "a manual-only pose is not a template";
}

TEST_F(PoseHolderTest, ATemplateIsSampledOnceOnACopyThatDoesNotOutliveTheFrame) {
  Doll* doll = SpawnDoll();
  // Spawning the doll accounts for this first build, so any later rise of the counter comes from
  // sampling.
  ASSERT_EQ(builds, 1);
  const PoseHolder* library = PoseHolder::Get(kLibrary);
  const Pose* raised = library->GetPose("raised", false);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(builds, 2) << "sampled on a fresh copy of the character";
  EXPECT_EQ(library->GetPose("raised", true), raised) << "no manual pose of that name: the same cached pose";
  EXPECT_EQ(builds, 2);

  // Every limb in hierarchy order, at the clip's 0.5 s pose; unkeyed limbs at their rest pose.
  ASSERT_EQ(raised->parts.size(), 5u);
  const PartName order[] = {P::Hip, P::Spine, P::Head, P::LeftArm, P::RightArm};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(raised->parts[i].part, order[i]);
  const PosePart& arm = *PartOf(*raised, P::LeftArm);
  EXPECT_LT(engine::math::Angle(arm.localRot, engine::math::FromEuler(kRaisedLeftArm)), 0.01f);
  // The Euler angles and the quaternion are two forms of one rotation. They are compared as
  // rotations because different angle triples can describe the same turn.
  EXPECT_LT(engine::math::Angle(engine::math::FromEuler(arm.localEul), arm.localRot), 0.01f);
  EXPECT_EQ(arm.localPos, Vec3(-0.08f, 0.45f, 0));
  EXPECT_LT(engine::math::Angle(PartOf(*raised, P::Spine)->localRot, engine::math::FromEuler(kRaisedSpine)), 0.01f);
  EXPECT_EQ(PartOf(*raised, P::Head)->localRot, Quat(1, 0, 0, 0));

  // Sampling never touches the live doll, and its copy is gone after the frame.
  EXPECT_EQ(Limb(*doll, P::LeftArm)->transform().localRotation(), Quat(1, 0, 0, 0));
  // Passing false counts active objects only. The copy still exists until the frame ends, so it
  // has to be inactive for a search like this one to miss it; the count after the step includes
  // inactive objects and shows that it is really gone.
  EXPECT_EQ(engine::FindObjectsOfType<Doll>(false).size(), 1u) << "the copy is switched off at once";
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<Doll>(true).size(), 1u);

  library->PreSetupPoses();
  // Each template takes one cache entry, including the one whose clip is missing, because a failed
  // sample is remembered too.
  EXPECT_EQ(library->cachedCount(), library->templates.size());
  // The address has to stay the same while the cache fills up, since a doll keeps a pointer to the
  // pose it follows and recognises a repeat by it.
  EXPECT_EQ(library->GetPose("raised", false), raised) << "the cache only grows";
}

TEST_F(PoseHolderTest, NormalisedTimeIsDividedByTheClipLength) {
  const PoseHolder* library = PoseHolder::Get(kLibrary);
  const Pose* normalised = library->GetPose("raised-normalised", false);  // time 1 of a 2 s clip
  const Pose* bowed = library->GetPose("bowed", false);                   // time 1 in seconds
  ASSERT_TRUE(normalised && bowed);
  const Quat raisedSpine = engine::math::FromEuler(kRaisedSpine);
  // Time 1 divided by the clip length of 2 s gives 0.5 s, the moment at which the clip holds the
  // raised pose. Read as plain seconds, it would have given the bowed pose checked next.
  EXPECT_LT(engine::math::Angle(PartOf(*normalised, P::Spine)->localRot, raisedSpine), 0.01f) << "sampled at 0.5 s";
  EXPECT_LT(engine::math::Angle(PartOf(*bowed, P::Spine)->localRot, engine::math::FromEuler(kBowedSpine)), 0.01f);
  PoseTemplate t = Template("t", 0.5f, true);
  // Normalised, 0.5 over a length of 2 gives 0.25; with the flag off, the length is ignored and
  // 0.5 comes back unchanged.
  EXPECT_FLOAT_EQ(t.SampleTime(2), 0.25f);
  t.normalizedTime = false;
  EXPECT_FLOAT_EQ(t.SampleTime(2), 0.5f);
}

TEST_F(PoseHolderTest, AMaskLeavesOutTheLimbsItSwitchesOff) {
  const Pose* masked = PoseHolder::Get(kLibrary)->GetPose("masked", false);
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(PartOf(*masked, P::LeftArm), nullptr);
  EXPECT_NE(PartOf(*masked, P::RightArm), nullptr) << "listed as active";
  EXPECT_NE(PartOf(*masked, P::Spine), nullptr) << "not listed: covered";

  Doll* doll = SpawnDoll();
  // The template is picked by position, so this line depends on the order in which the fixture
  // fills its library.
  const PoseTemplate& t = PoseHolder::Get(kLibrary)->templates[4];
  EXPECT_TRUE(t.IsAllowed(doll->transform(), doll->transform())) << "the root itself";
  EXPECT_FALSE(t.IsAllowed(doll->transform(), Limb(*doll, P::LeftArm)->transform()));
  // Paths are exact: the same arm seen from its parent is a different path.
  EXPECT_TRUE(t.IsAllowed(doll->hip->transform(), Limb(*doll, P::LeftArm)->transform()));
}

TEST_F(PoseHolderTest, AMissingClipOrCharacterGivesNoPoseAndIsReportedOnce) {
  const PoseHolder* library = PoseHolder::Get(kLibrary);
  EXPECT_EQ(library->GetPose("broken", false), nullptr);
  // The count is taken after the first failure, so the second call must add no message at all.
  const size_t reported = errors.size();
  EXPECT_EQ(library->GetPose("broken", false), nullptr);
  EXPECT_EQ(errors.size(), reported);
  const auto mentions = std::count_if(errors.begin(), errors.end(),
                                      [](const std::string& e) { return e.find("NoSuchClip") != std::string::npos; });
  EXPECT_GE(mentions, 1);
  // The first attempt had already built its one copy; a retry would have raised this to 2.
  EXPECT_EQ(builds, 1) << "the failed sample is remembered, not retried";

  auto orphan = std::make_unique<PoseHolder>();
  orphan->prefab = "NoSuchCharacter";
  orphan->templates.push_back(Template("raised", 0.5f, false));
  // Install takes over the library, which leaves the local pointer empty, so the returned pointer
  // is used from here on.
  const PoseHolder* noCharacter = PoseHolder::Install("RagdollTestOrphan", std::move(orphan));
  EXPECT_EQ(noCharacter->GetPose("raised", false), nullptr);
}

}  // namespace
}  // namespace QuorvinExtra::test
