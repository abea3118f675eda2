/*
 * Checks the path of a clip between its JSON file and the cache. A built clip is written and
 * loaded back, and must pose the same. Damaged files still give a usable clip, with each problem
 * reported by file and JSON pointer. Load fills a report, while Get keeps one shared clip per
 * name, until Unload, for the engine in use. Files are written into the private assets folder of
 * the fixture.
 */
#include "engine/anim/ClipLibrary.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipBuilder.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

using ClipLibraryTest = AnimFixture;

TEST_F(ClipLibraryTest, BuiltClipSurvivesTheRoundTripThroughItsFile) {
  ClipBuilder builder("wave");
  // Keys out of order, rotations given both ways, a bone with only positions.
  builder.SetLoop(true)
      .SetFrameRate(24)
      .AddRotationKey("Hips/Spine", 0.8f, Vec3(0, 0, 60))
      .AddRotationKey("Hips/Spine", 0, math::AngleAxis(30, math::kUp))
      .AddRotationKey("Hips/Spine", 0.4f, Vec3(89, 10, 0))
      .AddPositionKey("Hips", 0.8f, Vec3(0, 1.5f, -0.25f))
      .AddPositionKey("Hips", 0, Vec3(0.1f, 1, 0));
  // PathOf gives the place where Load looks for this name, so the file must be written there
  // first.
  ASSERT_TRUE(builder.WriteFile(ClipLibrary::PathOf("wave")));

  LoadReport report;
  std::shared_ptr<AnimationClip> loaded = ClipLibrary::Load("wave", report);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(report.issues().empty()) << report.issues().front().ToString();

  const AnimationClip built = builder.Build();
  EXPECT_EQ(loaded->name, "wave");
  EXPECT_FLOAT_EQ(loaded->length, 0.8f);  // the last key's time, as none was set
  EXPECT_TRUE(loaded->loop);
  EXPECT_FLOAT_EQ(loaded->frameRate, 24);
  // Must hold before the loop below, which uses one index for both pose lists and so also expects
  // the same curve order.
  ASSERT_EQ(loaded->curves.size(), built.curves.size());
  // Times on keys, between them and just before the end. At 0.8 the looping clip would already be
  // back at 0.
  for (float t : {0.0f, 0.2f, 0.4f, 0.63f, 0.79f}) {
    SCOPED_TRACE("t = " + std::to_string(t));
    std::vector<BonePose> want, got;
    built.SamplePose(t, want);
    loaded->SamplePose(t, got);
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].hasRotation, want[i].hasRotation);
      EXPECT_EQ(got[i].hasPosition, want[i].hasPosition);
      EXPECT_LT(AngleBetween(got[i].rotation, want[i].rotation), 0.01f);
      EXPECT_NEAR(glm::length(got[i].position - want[i].position), 0.0f, 1e-5f);
    }
  }
}

TEST_F(ClipLibraryTest, DamagedFilesAreReportedWithFileAndPointerAndStillLoad) {
  struct Case {
    const char* text;
    const char* pointer;
    const char* fragment;
  };
  // The pointer names the faulty value, and is empty when the text cannot be parsed at all. In the
  // last row "lenght" does not contain "length", so the match has to come from elsewhere in the
  // message.
  const Case cases[] = {
      {R"({"length": 1,, "loop": true})", "", "bad JSON"},
      {R"({"length": "long"})", "/length", "expected"},
      {R"({"length": -2, "curves": [{"path": "Hips", "position": [{"time": 0.5, "value": [0, 1, 0]}]}]})", "/length",
       "positive"},
      {R"({"curves": [{"path": "Hips", "rotation": [{"time": 0, "value": "up"}]}]})", "/curves/0/rotation/0/value",
       "expected"},
      {R"({"curves": [{"path": "Hips"}, {"path": "Hips", "position": [{"time": 0, "value": [1, 1, 1]}]}]})",
       "/curves/1/path", "earlier curve"},
      {R"({"curves": [{"path": "Hips", "position": [{"time": 0.9, "value": [0, 1, 0]}, {"time": 0.1, "value": [0, 0, 0]}]}]})",
       "/curves/0/position", "time order"},
      {R"({"lenght": 2})", "/lenght", "length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case overwrites the same file, and Load reads it anew each time instead of returning
    // an earlier clip.
    const auto file = Write("clips/bad.json", c.text);
    LoadReport report;
    std::shared_ptr<AnimationClip> clip = ClipLibrary::Load("bad", report);
    ASSERT_NE(clip, nullptr);
    const LoadIssue* issue = At(report, c.pointer);
    ASSERT_NE(issue, nullptr) << (report.issues().empty() ? "no issue" : report.issues().front().ToString());
    EXPECT_EQ(issue->file, file.string());
    EXPECT_NE(issue->message.find(c.fragment), std::string::npos) << issue->message;
    // Whatever the damage, the clip is usable.
    EXPECT_GT(clip->length, 0);
    // Nothing is compared here: sampling both ways just has to work on a clip that may have no
    // curves.
    std::vector<BonePose> pose;
    clip->SamplePose(0.5f, pose);
    clip->Sample(rig->transform(), 0.5f);
  }
}

TEST_F(ClipLibraryTest, RepairsWhatItReports) {
  Write("clips/fix.json", R"({"length": 0, "curves": [
    {"path": "Hips", "position": [{"time": 2, "value": [0, 2, 0]}, {"time": 0, "value": [0, 0, 0]}]},
    {"path": "Hips", "position": [{"time": 0, "value": [9, 9, 9]}]}]})");
  LoadReport report;
  std::shared_ptr<AnimationClip> clip = ClipLibrary::Load("fix", report);
  ASSERT_NE(clip, nullptr);
  // A length of 0 is not positive, and the latest key is at 2 s although it is listed first.
  EXPECT_FLOAT_EQ(clip->length, 2);  // the last key's time stands in for a bad length
  // The second "Hips" curve is dropped, not merged into the first.
  ASSERT_EQ(clip->curves.size(), 1u);
  // With the keys sorted, y rises from 0 to 2 over 2 s, so 0.5 at 0.5 s. The dropped curve would
  // have given 9.
  EXPECT_NEAR(clip->EvaluateCurve(0, 0.5f).position.y, 0.5f, 1e-5f);
}

TEST_F(ClipLibraryTest, GetCachesByNameAndRemembersMissingFiles) {
  Write("clips/idle.json", R"({"length": 2, "loop": true})");
  auto first = ClipLibrary::Get("idle");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ClipLibrary::Get("idle"), first);
  EXPECT_EQ(first->name, "idle");

  EXPECT_EQ(ClipLibrary::Get("nowhere"), nullptr);
  EXPECT_EQ(ClipLibrary::Get("nowhere"), nullptr);
  // The failed lookup is remembered, so the second Get adds no warning.
  EXPECT_EQ(ProblemsMentioning("nowhere"), 1);

  // Unload reads the file again; a holder of the old clip keeps it.
  Write("clips/idle.json", R"({"length": 3})");
  // Drops the cached clip, so that the next Get sees the rewritten file.
  ClipLibrary::Unload("idle");
  auto second = ClipLibrary::Get("idle");
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->length, 3);
  EXPECT_FLOAT_EQ(first->length, 2);

  // The name that failed to load is not listed.
  EXPECT_EQ(ClipLibrary::Names(), std::vector<std::string>{"idle"});

  // A fresh engine shares no clip with this one: it reads the file again.
  Write("clips/idle.json", R"({"length": 4})");
  {
    // While this engine lives, the static calls use its own cache, which is empty at first, so Get
    // reads the length of 4.
    Engine fresh;
    ASSERT_NE(ClipLibrary::Get("idle"), nullptr);
    EXPECT_FLOAT_EQ(ClipLibrary::Get("idle")->length, 4);
  }
  // With the inner engine gone, the outer one's cache is in use again, still holding the clip of
  // length 3.
  EXPECT_EQ(ClipLibrary::Get("idle"), second);
  LoadReport report;
  EXPECT_TRUE(ClipLibrary::ValidateAll(report));
}

}  // namespace
}  // namespace engine::test
