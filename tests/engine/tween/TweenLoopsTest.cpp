// Loops of single tweens: restart, yoyo, incremental and endless.

#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

class TweenLoopsTest : public TweenFixture {};

struct LoopCase {
  LoopType type;
  float atOneAndAQuarter;  // value 1.25 loops in (0 -> 1 per loop, linear)
  float atEnd;             // after the last of 3 loops
};

TEST_F(TweenLoopsTest, EachLoopTypePicksUpWhereItShould) {
  const LoopCase cases[] = {
      {LoopType::Restart, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.75f, 1.0f},  // odd loop count ends on the end value
      {LoopType::Incremental, 1.25f, 3.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0;
    int steps = 0;
    Tween t = ValueTo(1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
    StepSeconds(0.5);
    EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-4f);
    EXPECT_EQ(steps, 1);
    StepSeconds(0.7);
    EXPECT_EQ(value, c.atEnd);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenLoopsTest, YoyoPlaysTheEaseBackwardsAndAnEvenCountEndsAtTheStart) {
  Tween t = ValueTo(1.0f, 0.4f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  StepSeconds(0.5);  // a quarter into the way back: the mirror of three quarters forward
  EXPECT_NEAR(value, EvaluateEase(Ease::InQuad, 0.75f), 1e-4f);
  StepSeconds(0.3);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoopsTest, EndlessLoopsNeverCompleteAndCompleteLeavesThemAlone) {
  Tween t = ValueTo(1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
  StepSeconds(10.1);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 40);
  EXPECT_NEAR(value, 0.4f, 1e-3f);
  EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
  t.Complete();
  EXPECT_TRUE(t.IsActive());
  t.Kill(true);  // cannot complete: killed where it is
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenLoopsTest, ABigFrameRunsThroughSeveralLoops) {
  int steps = 0;
  ValueTo(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(5).SetUpdate(UpdateType::Manual).OnStepComplete([&] { ++steps; });
  Tweens::ManualUpdate(0.35f, 0.35f);
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
