/*
 * Checks how a clip turns a time into bone poses, from a single curve up to a whole rig. A clip is
 * built from keys, the time is wrapped or clamped to the clip's length, and each curve
 * interpolates between the keys on either side. The poses can be read back as data or written
 * straight onto a hierarchy, where curves find their bones by path below the given root.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipBuilder.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

using AnimationClipTest = AnimFixture;

// Unevenly spaced keys, so a wrong key index or a wrong span gives a visibly wrong value.
AnimationClip UnevenClip(bool loop) {
  // Position rises one unit per second over the 2 s, so y reads back the time actually sampled.
  // The rotation keys stop at 1 s, halfway through.
  return ClipBuilder("uneven")
      .SetLength(2)
      .SetLoop(loop)
      .AddRotationKey("Hips", 0, Vec3(0, 0, 0))
      .AddRotationKey("Hips", 0.2f, Vec3(20, 0, 0))
      .AddRotationKey("Hips", 1.0f, Vec3(100, 0, 0))
      .AddPositionKey("Hips", 0, Vec3(0, 0, 0))
      .AddPositionKey("Hips", 2, Vec3(0, 2, 0))
      .Build();
}

TEST_F(AnimationClipTest, SamplesKeysAndInterpolatesBetweenThem) {
  const AnimationClip clip = UnevenClip(false);
  struct Case {
    float time;
    float angleX;  // degrees about +x
    float y;
  };
  // The key spans are 0.2 s and 0.8 s long: t = 0.6 is half of the second, so 20 + 80 / 2 = 60
  // degrees.
  const Case cases[] = {
      {0.0f, 0, 0},      {0.1f, 10, 0.1f},   // midpoint of the first span
      {0.2f, 20, 0.2f},  {0.6f, 60, 0.6f},   // midpoint of the long span (a slerp of 80 degrees)
      {1.0f, 100, 1.0f}, {1.5f, 100, 1.5f},  // after the last rotation key the rotation holds
      {2.0f, 100, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.time));
    // Curve 0 is the only one, as the rotation and position keys of "Hips" share a curve.
    const BonePose pose = clip.EvaluateCurve(0, clip.WrapTime(c.time));
    ASSERT_TRUE(pose.hasRotation);
    ASSERT_TRUE(pose.hasPosition);
    EXPECT_LT(AngleBetween(pose.rotation, math::AngleAxis(c.angleX, math::kRight)), 0.01f);
    EXPECT_NEAR(pose.position.y, c.y, 1e-5f);
  }
}

TEST_F(AnimationClipTest, LoopingClipsWrapAndOthersClamp) {
  struct Case {
    bool loop;
    float time;
    float wrapped;
  };
  // With length 2, looping maps -0.5 to 1.5, and 4.0 to 0 rather than to the end. Without looping,
  // times are held within 0..2.
  const Case cases[] = {
      {true, 0.5f, 0.5f},  {true, 2.5f, 0.5f},  {true, 4.0f, 0.0f},   {true, -0.5f, 1.5f},
      {false, 0.5f, 0.5f}, {false, 2.5f, 2.0f}, {false, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loop ? "loop" : "once") + " t = " + std::to_string(c.time));
    const AnimationClip clip = UnevenClip(c.loop);
    EXPECT_NEAR(clip.WrapTime(c.time), c.wrapped, 1e-5f);
    std::vector<BonePose> pose;
    // SamplePose gets the raw time, so this also shows that it wraps by itself.
    clip.SamplePose(c.time, pose);
    ASSERT_EQ(pose.size(), 1u);
    EXPECT_NEAR(pose[0].position.y, c.wrapped, 1e-5f);
  }
}

TEST_F(AnimationClipTest, SamplePoseByPathLeavesObjectsAlone) {
  const AnimationClip clip = ClipBuilder("c")
                                 .SetLength(1)
                                 .AddRotationKey("Hips/Spine", 0, Vec3(0, 30, 0))
                                 .AddPositionKey("Hips", 0, Vec3(1, 2, 3))
                                 .Build();
  // This overload returns poses keyed by bone path and takes no transform.
  const auto pose = clip.SamplePose(0.5f);
  ASSERT_EQ(pose.size(), 2u);
  const BonePose& spinePose = pose.at("Hips/Spine");
  EXPECT_TRUE(spinePose.hasRotation);
  // The flags tell a channel without keys from one that is keyed at zero.
  EXPECT_FALSE(spinePose.hasPosition);
  EXPECT_LT(AngleBetween(spinePose.rotation, math::FromEuler(0, 30, 0)), 0.01f);
  const BonePose& hipsPose = pose.at("Hips");
  EXPECT_FALSE(hipsPose.hasRotation);
  EXPECT_EQ(hipsPose.position, Vec3(1, 2, 3));
  EXPECT_EQ(hips->transform().localPosition(), Vec3(0));
  // Quat takes w first, so this is the identity the bone was created with.
  EXPECT_EQ(spine->transform().localRotation(), Quat(1, 0, 0, 0));
}

TEST_F(AnimationClipTest, SampleWritesFoundBonesAndReportsMissingOnesOnce) {
  spine->transform().SetLocalPosition(Vec3(0, 0.3f, 0));
  const AnimationClip clip = ClipBuilder("reach")
                                 .SetLength(1)
                                 .AddRotationKey("Hips/Spine", 0, Vec3(0, 0, 0))
                                 .AddRotationKey("Hips/Spine", 1, Vec3(0, 90, 0))
                                 .AddRotationKey("Hips/Tail", 0, Vec3(45, 0, 0))
                                 .AddPositionKey("", 0, Vec3(0, 0, 0))
                                 .AddPositionKey("", 1, Vec3(0, 0, 4))
                                 .AddRotationKey("Hips/Spine/Neck", 0, Vec3(0, 0, 10))
                                 .Build();
  // Half of each 1 s span: the spine reaches 45 of 90 degrees and the root z = 2 of 4. The second
  // call is there for the warning count below.
  clip.Sample(rig->transform(), 0.5f);
  clip.Sample(rig->transform(), 0.5f);

  EXPECT_LT(AngleBetween(spine->transform().localRotation(), math::FromEuler(0, 45, 0)), 0.01f);
  // A rotation-only curve leaves the bone's position as the rig has it.
  EXPECT_EQ(spine->transform().localPosition(), Vec3(0, 0.3f, 0));
  EXPECT_LT(AngleBetween(neck->transform().localRotation(), math::FromEuler(0, 0, 10)), 0.01f);
  // The empty path is the root itself; the curves after the missing one still apply.
  EXPECT_NEAR(rig->transform().localPosition().z, 2.0f, 1e-5f);
  EXPECT_EQ(ProblemsMentioning("Hips/Tail"), 1);
}

}  // namespace
}  // namespace engine::test
