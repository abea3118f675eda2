/*
 * Checks the component that plays named states on a rig. A state names a clip and how its time
 * runs: by the game clock times the speeds, or directly from a parameter. Each frame the animator
 * advances that time, samples the clip, blends it with the earlier pose during a cross-fade, and
 * writes the bones before LateUpdate. The tests step whole frames of 1/60 s, so expected values
 * follow from frame counts, and the normalised time is clip time divided by clip length.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

// Four clips and a state for each, on the rig of AnimFixture. The clips are installed before the
// states that name them.
class AnimatorTest : public AnimFixture {
 protected:
  AnimatorTest() {
    // 2 s, Hips turns 0 -> 90 degrees about +x and rises 0 -> 2.
    ClipLibrary::Install("swing", ClipBuilder("swing")
                                      .SetLength(2)
                                      .AddRotationKey("Hips", 0, Vec3(0, 0, 0))
                                      .AddRotationKey("Hips", 2, Vec3(90, 0, 0))
                                      .AddPositionKey("Hips", 0, Vec3(0, 0, 0))
                                      .AddPositionKey("Hips", 2, Vec3(0, 2, 0))
                                      .Build());
    // A single key keeps the pose still, so only the normalised time shows this 1 s loop
    // advancing.
    ClipLibrary::Install("spin",
                         ClipBuilder("spin").SetLength(1).SetLoop(true).AddPositionKey("Hips", 0, Vec3(0)).Build());
    // Still poses for blending.
    ClipLibrary::Install(
        "pose-a", ClipBuilder("pose-a").AddRotationKey("Hips", 0, Vec3(0)).AddPositionKey("Hips", 0, Vec3(0)).Build());
    // Differs from pose-a by 90 degrees about +y and one unit of height, so a blend weight can be
    // read from either: half gives 45 degrees and y = 0.5.
    ClipLibrary::Install("pose-b", ClipBuilder("pose-b")
                                       .AddRotationKey("Hips", 0, Vec3(0, 90, 0))
                                       .AddPositionKey("Hips", 0, Vec3(0, 1, 0))
                                       .Build());
    animator = rig->AddComponent<Animator>();
    // The fields are name, clip, speed, speed parameter and loop override. An empty parameter name
    // means none, and nullopt leaves looping to the clip.
    animator->AddState({"swing", "swing", 1, "", std::nullopt});
    animator->AddState({"spin", "spin", 1, "", std::nullopt});
    animator->AddState({"a", "pose-a", 1, "", std::nullopt});
    animator->AddState({"b", "pose-b", 1, "", std::nullopt});
  }

  Quat HipsRotation() const { return hips->transform().localRotation(); }

  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, NormalisedTimeFollowsTheGameClock) {
  animator->Play("swing");
  StepFor(60);  // 1 s of a 2 s clip
  EXPECT_TRUE(animator->IsInState("swing"));
  EXPECT_EQ(animator->currentState(), "swing");
  // 1 s / 2 s = 0.5, which puts the hips at 45 of 90 degrees and at height 1 of 2.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_LT(AngleBetween(HipsRotation(), math::AngleAxis(45, math::kRight)), 0.05f);
  EXPECT_NEAR(hips->transform().localPosition().y, 1.0f, 1e-3f);

  StepFor(90);  // 2.5 s in: a one-shot stops at its end
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  EXPECT_LT(AngleBetween(HipsRotation(), math::AngleAxis(90, math::kRight)), 0.01f);

  // A looping state counts whole loops; Play by hash with a start time.
  animator->Play(Animator::StringToHash("spin"), 0.25f);
  StepFor(135);  // 2.25 s
  EXPECT_TRUE(animator->IsInState(Animator::StringToHash("spin")));
  // Starts at 0.25 and gains 2.25 loops of the 1 s clip. The whole loops stay in the value, which
  // is not wrapped to 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, LoopOverrideOfAStateBeatsTheClip) {
  animator->AddState({"swing-loop", "swing", 1, "", true});
  animator->AddState({"spin-once", "spin", 1, "", false});
  animator->Play("swing-loop");
  StepFor(150);  // 2.5 s of a 2 s clip
  // 2.5 s / 2 s = 1.25 loops. The pose is taken 0.5 s into the second loop, hence y = 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 1.25f, 1e-3f);
  EXPECT_NEAR(hips->transform().localPosition().y, 0.5f, 1e-3f);
  animator->Play("spin-once");
  StepFor(90);
  // 1.5 s into a 1 s clip that loops by itself: the state's false makes it stop at the end.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
  struct Case {
    float stateSpeed;
    float animatorSpeed;
    float parameter;  // < 0: the state has no speed parameter
    float expected;   // normalised time after 0.5 s of the 2 s clip
  };
  // Expected value = 0.5 s x state speed x animator speed x parameter / 2 s. For the row 2, 2, 0.5
  // that is 0.5 x 2 / 2 = 0.5. A negative speed cannot go below the start, so it stays at 0.
  const Case cases[] = {
      {1, 1, -1, 0.25f},    {2, 1, -1, 0.5f},   {1, 0.5f, -1, 0.125f}, {1, 1, 0, 0.0f},
      {1, 1, 0.5f, 0.125f}, {2, 2, 0.5f, 0.5f}, {-1, 1, -1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stateSpeed) + " x " + std::to_string(c.animatorSpeed) + " x " +
                 std::to_string(c.parameter));
    const bool param = c.parameter >= 0;
    // Each pass adds a state under the same name, which replaces the one before. Were the first
    // kept, the second row would give 0.25 instead of 0.5.
    animator->AddState({"s", "swing", c.stateSpeed, param ? "pace" : "", std::nullopt});
    animator->speed = c.animatorSpeed;
    if (param) animator->SetFloat("pace", c.parameter);
    animator->Play("s");
    StepFor(30);
    EXPECT_NEAR(animator->normalizedTime(), c.expected, 1e-4f);
  }
  // The last row to set "pace" gave it 0.5. The hash and the name reach the same parameter, and
  // one that was never set reads as 0.
  EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("pace")), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("never-set"), 0.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheCurrentPose) {
  animator->Play("a");
  // One frame puts pose "a" on the bones, so the fade has a pose to start from.
  StepFor(1);
  animator->CrossFade("b", 1.0f);
  StepFor(30);  // halfway through the fade
  // The target counts as the current state from the start of the fade, not from its end.
  EXPECT_TRUE(animator->IsInState("b"));
  EXPECT_TRUE(animator->isInTransition());
  EXPECT_LT(AngleBetween(HipsRotation(), math::AngleAxis(45, math::kUp)), 0.05f);
  EXPECT_NEAR(hips->transform().localPosition().y, 0.5f, 1e-3f);

  // Interrupting the fade blends on from the half-way pose, not from a jump back to "a".
  animator->CrossFade("a", 0.5f);
  // 0.25 s of a 0.5 s fade is half the way from 45 degrees back to 0, so 22.5.
  StepFor(15);
  EXPECT_LT(AngleBetween(HipsRotation(), math::AngleAxis(22.5f, math::kUp)), 0.05f);
  // 31 frames in all, one more than the 30 that the fade lasts.
  StepFor(16);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_LT(AngleBetween(HipsRotation(), Quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBonesToOthers) {
  animator->Play("swing");
  StepFor(30);
  const float before = animator->normalizedTime();
  animator->SetEnabled(false);
  const Quat ragdoll = math::AngleAxis(-70, math::kForward);
  // A pose that "swing" cannot produce, so a single write by the animator during the next 60
  // frames would show.
  hips->transform().SetLocalPositionAndRotation(Vec3(3, 0, 0), ragdoll);
  StepFor(60);
  EXPECT_EQ(hips->transform().localRotation(), ragdoll);
  EXPECT_EQ(hips->transform().localPosition(), Vec3(3, 0, 0));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), before);

  // Enabled again it carries on from where it was, and takes the bones back.
  animator->SetEnabled(true);
  StepFor(30);
  // 0.5 s of the 2 s clip adds 0.25 to the earlier 0.25. The second spent disabled does not count.
  EXPECT_NEAR(animator->normalizedTime(), before + 0.25f, 1e-4f);
  EXPECT_NEAR(hips->transform().localPosition().y, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStateChangesNothing) {
  animator->Play("swing");
  StepFor(30);
  animator->Play("swim");
  animator->CrossFade("swim", 0.3f);
  EXPECT_TRUE(animator->IsInState("swing"));
  EXPECT_FALSE(animator->isInTransition());
  // One warning from Play and one from CrossFade, each listing the known states in the order they
  // were added.
  EXPECT_EQ(ProblemsMentioning("states: swing, spin, a, b"), 2);
}

// Reads the hips in LateUpdate, after Play was called in this frame's Update.
class PoseReader : public Component {
 public:
  // Both references must be set before the first frame, as Update and LateUpdate use them
  // unchecked.
  Ref<Animator> animator;
  Ref<GameObject> bone;
  bool played = false;
  // No pose gives this value, so it would remain visible if LateUpdate had not run.
  Vec3 seen{-1};
  void Update() override {
    // Play is called once only, or the state would be started anew every frame.
    if (!played) animator->Play("b");
    played = true;
  }
  void LateUpdate() override { seen = bone->transform().localPosition(); }
};

TEST_F(AnimatorTest, LateUpdateSeesThePoseOfThisFrame) {
  auto* reader = GameObject::Create("Reader")->AddComponent<PoseReader>();
  reader->animator = animator;
  reader->bone = hips;
  StepFor(1);
  // This is the height of pose-b, so the bones were written after Update and before LateUpdate of
  // the same frame.
  EXPECT_EQ(reader->seen, Vec3(0, 1, 0));
}

TEST_F(AnimatorTest, ATimeParameterSetsTheNormalisedTimeInsteadOfTheClock) {
  // The sixth field names the time parameter. The speed of 3 must have no effect on such a state.
  AnimatorState driven{"win", "swing", 3, "", std::nullopt, "win"};
  // Setting the parameter before the state uses it declares it, which is why no "undeclared"
  // warning is expected at the end.
  animator->SetFloat("win", 0);
  animator->AddState(driven);
  animator->Play("win");
  StepFor(60);  // a second of game time moves nothing while the parameter stays at 0
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_LT(AngleBetween(HipsRotation(), Quat(1, 0, 0, 0)), 0.01f);

  struct Case {
    float value;
    float normalized;
    float degrees;  // the swing clip turns Hips by 90 over its length
  };
  // The values also go backwards, from 0.5 to 0.25, and 1.6 is held at 1 because the clip does not
  // loop.
  for (const Case& c : {Case{0.5f, 0.5f, 45}, Case{0.25f, 0.25f, 22.5f}, Case{1.0f, 1.0f, 90}, Case{1.6f, 1.0f, 90}}) {
    animator->SetFloat("win", c.value);
    StepFor(1);
    EXPECT_NEAR(animator->normalizedTime(), c.normalized, 1e-4f) << c.value;
    EXPECT_LT(AngleBetween(HipsRotation(), math::AngleAxis(c.degrees, math::kRight)), 0.05f) << c.value;
  }
  EXPECT_EQ(ProblemsMentioning("undeclared"), 0);
}

TEST_F(AnimatorTest, AnUndeclaredTimeParameterStartsAtTheBeginningWithAWarning) {
  AnimatorState driven{"win", "swing", 1, "", std::nullopt, "cheer"};
  animator->AddState(driven);
  animator->Play("win");
  StepFor(30);
  // Warned once, not on each of the 30 frames: the parameter now exists with value 0.
  EXPECT_EQ(ProblemsMentioning("undeclared time parameter \"cheer\"; it starts at 0"), 1);
  EXPECT_TRUE(animator->HasParameter("cheer"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ConfiguredFromATemplate) {
  // Makes the type name "Animator" known, so the template below can create the component.
  RegisterAnimComponents();
  TemplateRegistry::Register(Template::FromJson("Dancer", nlohmann::json::parse(R"({
    "components": [{"type": "Animator", "defaultState": "spawn", "speed": 2,
      "parameters": [{"name": "win-a", "value": 0.5}],
      "states": [{"name": "run", "clip": "spin", "speed": 1.25},
                 {"name": "spawn", "clip": "swing", "loop": null},
                 {"name": "win-a", "clip": "swing", "speedParameter": "win-a"},
                 {"name": "win-b", "clip": "swing", "timeParameter": "win-a"},
                 {"name": "ghost", "clip": "no-such-clip"}]}],
    "children": [{"name": "Hips"}]})"),
                                                "Dancer.json"));
  LoadReport report;
  GameObject* dancer = Instantiate("Dancer", nullptr, report);
  ASSERT_NE(dancer, nullptr);
  // A state with a missing clip is logged but does not fail the load.
  EXPECT_TRUE(report.ok()) << report.issues().front().ToString();
  auto* a = dancer->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ProblemsMentioning("no-such-clip"), 2);  // the library's missing file, and the state's warning

  StepFor(30);  // the default state plays at twice the speed
  EXPECT_TRUE(a->IsInState("spawn"));
  // 0.5 s x 2 / 2 s = 0.5. "spawn" plays although "run" is listed first, because defaultState
  // names it.
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
  Transform* danceHips = dancer->transform().Find("Hips");
  EXPECT_NEAR(danceHips->localPosition().y, 1.0f, 1e-3f);

  a->Play("win-a");
  StepFor(30);
  EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-4f);  // 0.5 s x 2 x 0.5 of a 2 s clip
  a->Play("win-b");
  StepFor(30);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);  // the parameter's value, whatever the speed

  // A state whose clip is missing counts as over at once and poses nothing.
  a->Play("ghost");
  StepFor(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);

  // A copy of the live animator carries the configuration.
  GameObject* copy = Instantiate(dancer);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Animator>()->states.size(), 5u);
  // Index 3 is "win-b", as the copy keeps the states in template order.
  EXPECT_EQ(copy->GetComponent<Animator>()->states[3].timeParameter, "win-a");
  ComponentRegistry::Unregister("Animator");
}

}  // namespace
}  // namespace engine::test
