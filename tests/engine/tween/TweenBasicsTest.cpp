// Single tweens: values over time, start values, callbacks and the handle.

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Checks single tweens from creation to their end, mostly by tweening the fixture's float and
// stepping frames of 1/60 s. A tween does nothing until the next update; it then reads its start
// value, writes through its setter and fires its callbacks. Once it has finished, its handle goes
// inert and its pool slot can be reused. Final values are compared exactly because a tween must
// land on its end, while values on the way get a tolerance.
class TweenBasicsTest : public TweenFixture {};

TEST_F(TweenBasicsTest, FollowsItsEaseAndLandsOnTheEndAfterItsDuration) {
  Tween linear = ValueTo(1.0f, 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_TRUE(linear.IsActive());
  StepSeconds(0.25);
  EXPECT_EQ(value, 1.0f);  // exactly, not 0.99999
  EXPECT_FALSE(linear.IsActive());

  // The second tween reads its start from here; left at 1, it would have no distance to cover.
  // OutQuad at half time then gives 1 - 0.5 * 0.5 = 0.75.
  value = 0;
  ValueTo(1.0f, 0.5f);  // no ease given: OutQuad
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenBasicsTest, CallbacksRunInOrderOncePerEvent) {
  ValueTo(1.0f, 3.0f / 60.0f)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  // The tween lasts three frames. The two extra ones show that nothing fires after the kill.
  Step(5);
  EXPECT_EQ(journal, (Journal{"start", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenBasicsTest, ReadsItsStartValueWhenTheDelayIsOver) {
  Tween t =
      ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(UpdateType::Manual).OnStart(Note("start"));
  Tweens::ManualUpdate(0.3f, 0.3f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(value, 0.0f);            // nothing written during the delay
  value = 4;                         // changed during the delay: the tween must start from here
  Tweens::ManualUpdate(0.3f, 0.3f);  // the delay ends 0.2 s into this update; the rest plays the tween
  EXPECT_EQ(journal, (Journal{"start"}));
  // Elapsed leaves out the delay: 0.6 - 0.5 = 0.1. The end of 10 is absolute, so starting from 4
  // leaves 6 to cover and gives 4.6.
  EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-5f);
  EXPECT_NEAR(value, 4.0f + 6.0f * 0.1f, 1e-4f);
}

TEST_F(TweenBasicsTest, RelativeEndIsAnAmountFromTheStart) {
  value = 2;
  ValueTo(3.0f, 0.5f).SetRelative();
  StepSeconds(0.5);
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenBasicsTest, TransformTweensWriteWorldOrLocalValues) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition(Vec3(10, 0, 0));
  GameObject* child = GameObject::Create("child", &parent->transform());
  Transform& t = child->transform();

  Tweens::Move(t, Vec3(12, 1, 0), 0.5f);
  StepSeconds(0.5);
  // The parent sits at x = 10 without rotation, so world (12, 1, 0) is local (2, 1, 0).
  EXPECT_EQ(t.localPosition(), Vec3(2, 1, 0));

  Tweens::LocalMove(t, Vec3(0, 0, 3), 0.5f);
  Tweens::Scale(t, 2.0f, 0.5f);
  StepSeconds(0.5);
  EXPECT_EQ(t.localPosition(), Vec3(0, 0, 3));
  EXPECT_EQ(t.localScale(), Vec3(2));
}

TEST_F(TweenBasicsTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
  GameObject* g = GameObject::Create("runner");
  Transform& t = g->transform();
  Tweens::LocalMoveZ(t, 5.0f, 0.5f).SetEase(Ease::Linear);
  // x changes before each of the 30 frames. A tween that wrote back the whole position it started
  // from would reset x to 0.
  for (int i = 1; i <= 30; ++i) {
    t.SetLocalPosition(Vec3(static_cast<float>(i), 0, t.localPosition().z));  // someone else steers x
    Step();
  }
  EXPECT_EQ(t.localPosition(), Vec3(30, 0, 5));
}

TEST_F(TweenBasicsTest, ColourAndAlphaTweens) {
  Color c = Color::Red();
  Tweens::Fade([&c] { return c; }, [&c](const Color& v) { c = v; }, 0.0f, 0.5f);
  StepSeconds(0.5);
  EXPECT_EQ(c, Color(1, 0, 0, 0));  // only the alpha moved

  // Starts from the (1, 0, 0, 0) left by the fade, so red falls while blue and alpha rise, and all
  // three meet at 0.5 half way.
  Tweens::To([&c] { return c; }, [&c](const Color& v) { c = v; }, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.b, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

TEST_F(TweenBasicsTest, FloatValueNeedsNoGetter) {
  std::vector<float> seen;
  Tweens::Float(10, 20, 2.0f / 60.0f, [&seen](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Step(3);
  // Two frames of duration give two calls, the first already half way: the starting 10 is not
  // reported, and the third frame adds nothing.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 15.0f, 1e-3f);
  EXPECT_EQ(seen[1], 20.0f);
}

TEST_F(TweenBasicsTest, InstantAndBadDurationsCompleteOnTheFirstUpdate) {
  ValueTo(3.0f, 0.0f).OnComplete(Note("zero"));
  // This setter adds instead of assigning, so a second write would show in the sum. It also relies
  // on the tween above running first, since that one overwrites the value with 3.
  Tweens::Float(0, 7, -1.0f, [this](float v) { value += v; }).OnComplete(Note("negative"));
  EXPECT_EQ(value, 0.0f);  // nothing before the first tween update
  Step();
  EXPECT_EQ(value, 3.0f + 7.0f);
  EXPECT_EQ(journal, (Journal{"zero", "negative"}));
  // Only the negative duration is reported; zero is a valid way to ask for an instant change.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("-1"), std::string::npos);
}

TEST_F(TweenBasicsTest, PauseHoldsTheTweenAndPlayResumesIt) {
  Tween t = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  t.Play();
  StepSeconds(0.25);
  // The 0.5 s spent paused is not made up: 0.25 s before and 0.25 s after give 0.5.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenBasicsTest, HandleReportsProgressAndGoesInertWhenDone) {
  Tween t = ValueTo(1.0f, 0.5f).SetLoops(2);
  StepSeconds(0.75);
  // By default the figures span all loops, 0.75 of 1 s. Passing false limits them to the current
  // loop: 0.75 - 0.5 = 0.25 s, half of its 0.5 s.
  EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
  EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
  EXPECT_NEAR(t.ElapsedPercentage(), 0.75f, 1e-4f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.5f, 1e-4f);
  EXPECT_EQ(t.Duration(), 1.0f);
  EXPECT_EQ(t.Duration(false), 0.5f);
  EXPECT_EQ(t.CompletedLoops(), 1);

  StepSeconds(0.25);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(t.Elapsed(), 0.0f);
  t.SetEase(Ease::Linear).OnComplete(Note("late"));  // inert: no effect, no crash
  t.Kill(true);
  Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenBasicsTest, AHandleNeverReachesTheNextTweenInItsSlot) {
  Tween old = ValueTo(1.0f, 0.0f);
  Step();
  ASSERT_FALSE(old.IsActive());
  // The pool hands the freed slot to the next tween; the stale handle must not control it.
  Tween fresh = ValueTo(2.0f, 1.0f);
  // Guards the premise: if the slot were not reused, the calls on the old handle below would prove
  // nothing.
  ASSERT_EQ(fresh.key().index, old.key().index);
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FALSE(old == fresh);
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 1);
}

TEST_F(TweenBasicsTest, TweensMadeDuringAnUpdateStartInTheNextOne) {
  Tween second;
  ValueTo(1.0f, 1.0f / 60.0f).OnComplete([&] {
    // Runs in the middle of the first Step. The new tween must sit out that update, so the journal
    // stays empty until the second Step.
    second = Tweens::Float(0, 1, 1.0f, [this](float) { journal.push_back("second"); });
  });
  Step();
  EXPECT_TRUE(second.IsActive());
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, (Journal{"second"}));
}

}  // namespace
}  // namespace engine::test
