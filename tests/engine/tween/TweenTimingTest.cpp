// When tweens advance: normal, late, fixed and manual timing; game time and real time; routines.

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenWait.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// Runs tweens through simulated frames and compares the values they write with the time that
// should have passed on their clock. The timing tests animate a float from 0 to 1 over one second
// with linear ease, so the value reads directly as elapsed seconds. Update type decides when in a
// frame a tween advances, and the unscaled flag decides whether it follows real or game time. The
// last test checks the order between the tween update and routines waiting on it.
class TweenTimingTest : public TweenFixture {};

// Notes what a value looks like to Update and LateUpdate.
class Watcher : public Component {
 public:
  explicit Watcher(const float* watched) : watched_(watched) {}
  void Update() override { inUpdate = *watched_; }
  void LateUpdate() override { inLateUpdate = *watched_; }
  // -1 lies outside the tweened range, so a hook that never ran cannot pass for one that read 0.
  float inUpdate = -1, inLateUpdate = -1;

 private:
  const float* watched_;
};

TEST_F(TweenTimingTest, NormalTweensRunBeforeLateUpdateAndLateTweensAfterIt) {
  float late = 0;
  Watcher* normalSeen = GameObject::Create("n")->AddComponent<Watcher>(&value);
  Watcher* lateSeen = GameObject::Create("l")->AddComponent<Watcher>(&late);
  ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Late);
  Step();
  const float oneFrame = 1.0f / 60.0f;
  EXPECT_EQ(normalSeen->inUpdate, 0.0f);
  EXPECT_NEAR(normalSeen->inLateUpdate, oneFrame, 1e-6f);
  EXPECT_EQ(lateSeen->inLateUpdate, 0.0f);
  EXPECT_NEAR(late, oneFrame, 1e-6f);
}

TEST_F(TweenTimingTest, FixedTweensAdvanceByWholeFixedSteps) {
  float fixed = 0;
  Tweens::To([&] { return fixed; }, [&](float v) { fixed = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Fixed);
  Step();  // 1/60 s: no fixed step of 1/50 due yet
  EXPECT_EQ(fixed, 0.0f);
  // The remainder carries over: 2/60 s pays for one 0.02 s step and leaves 0.0133 s, which counts
  // towards the next.
  Step();  // 2/60 s: one step
  EXPECT_NEAR(fixed, 0.02f, 1e-6f);
  Step(4);  // 6/60 s: five steps
  EXPECT_NEAR(fixed, 0.1f, 1e-6f);
}

TEST_F(TweenTimingTest, UnscaledTweensRunOnRealTime) {
  float real = 0;
  Tween scaled = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  StepSeconds(0.5);
  EXPECT_EQ(value, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  EXPECT_EQ(scaled.Elapsed(), 0.0f);

  // At double speed 0.25 s real is 0.5 s of game time, so the scaled tween goes from 0 to 0.5
  // while the unscaled one goes from 0.5 to 0.75.
  Time::SetTimeScale(2);
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_NEAR(real, 0.75f, 1e-4f);
}

TEST_F(TweenTimingTest, UnscaledFixedTweensKeepRealTimeWhenGameTimeIsSlowed) {
  float scaled = 0, real = 0;
  Time::SetTimeScale(0.5f);
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Fixed);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Fixed, true);
  Step(12);  // 0.2 s real, 0.1 s game: five fixed steps
  EXPECT_NEAR(scaled, 0.1f, 1e-5f);
  EXPECT_NEAR(real, 0.2f, 1e-5f);
}

TEST_F(TweenTimingTest, ManualTweensMoveOnlyWhenTold) {
  float real = 0;
  ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Manual, true);
  StepSeconds(1.0);
  EXPECT_EQ(value, 0.0f);
  // The first argument moves scaled tweens and the second unscaled ones; different amounts show
  // which was used.
  Tweens::ManualUpdate(0.25f, 0.5f);
  EXPECT_NEAR(value, 0.25f, 1e-6f);
  EXPECT_NEAR(real, 0.5f, 1e-6f);
}

class Waiter : public Component {
 public:
  // The tween is taken by value so the suspended coroutine keeps its own handle; the journal is a
  // pointer and must outlive the routine.
  Routine WaitFor(Tween t, std::vector<std::string>* journal) {
    co_await WaitForCompletion(t);
    journal->push_back("resumed at frame " + std::to_string(Time::frameCount()));
  }
};

TEST_F(TweenTimingTest, ARoutineWaitsForATweenToComplete) {
  Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
  Tween t = ValueTo(1.0f, 0.5f);
  w->StartRoutine(w->WaitFor(t, &journal));
  Step(30);  // completes in the tween update of frame 30, after routines ran
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"resumed at frame 31"}));

  Tween killed = ValueTo(0.0f, 5.0f);
  w->StartRoutine(w->WaitFor(killed, &journal));
  // A kill must also release the waiter, or the routine would hang on a tween that never
  // completes.
  killed.Kill();
  Step();
  EXPECT_EQ(journal.back(), "resumed at frame 32");
}

}  // namespace
}  // namespace engine::test
