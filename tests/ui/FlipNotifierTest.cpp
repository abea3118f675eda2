// The flip notice on the virtual clock: what it shows, how it grows, waits and shrinks away, and how a new
// flip or a clear cuts the running notice short.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/NoticeFixture.h"
#include "ui/FlipNotifier.h"

namespace {

using FlipNotifierTest = notice_test::NoticeFixture<FlipNotifier>;

TEST_F(FlipNotifierTest, ANoticeLeftShowingByTheLayoutIsGoneAfterTheFirstFrame) {
  ASSERT_TRUE(notifier->noti && notifier->counter && notifier->title) << "the parts are found by name";
  EXPECT_TRUE(Shown());
  Step();
  EXPECT_FALSE(Shown());
}

TEST_F(FlipNotifierTest, QueueShowsCountWordsAndColourThenGrowsWaitsShrinksAndHides) {
  Step();
  const engine::Color orange(1, 0.6f, 0.1f, 1);
  notifier->Queue(3, "Awesome!", orange);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Scale(), 0.0f) << "every notice starts from nothing";
  EXPECT_EQ(Counter(), "3");
  EXPECT_EQ(Title(), "Awesome!");
  EXPECT_EQ(TitleColor(), orange);

  float peak = 0;
  double t = 0;
  for (; t < notifier->inTime + 0.05; t += kDt) {
    Step(1, kDt);
    peak = std::max(peak, Scale());
  }
  EXPECT_GT(peak, 1.0f) << "the default growth overshoots, so the word lands with a bounce";
  for (; t < notifier->inTime + notifier->waitTime - 0.05; t += kDt) {
    Step(1, kDt);
    ASSERT_NEAR(Scale(), 1.0f, 1e-4f) << "held at full size at " << t << " s";
  }
  StepSeconds(0.25);  // most of the way out: the default shrink swells first, then goes quickly
  EXPECT_TRUE(Shown()) << "still shrinking";
  EXPECT_LT(Scale(), 1.0f);
  StepSeconds(0.15);
  EXPECT_FALSE(Shown()) << "hidden once it has shrunk away";
  EXPECT_FALSE(engine::Tweens::IsTweening(notifier->SequenceId()));
}

TEST_F(FlipNotifierTest, ANewFlipReplacesTheRunningNoticeAndRestartsItFromNothing) {
  Step();
  notifier->Queue(1, "Nice!", engine::Color::Green());
  StepSeconds(1.2);
  ASSERT_NEAR(Scale(), 1.0f, 1e-4f);

  notifier->Queue(2, "Sweet!", engine::Color::Blue());
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(Counter(), "2");
  EXPECT_EQ(Title(), "Sweet!");
  EXPECT_EQ(TitleColor(), engine::Color::Blue());
  StepSeconds(0.05);
  EXPECT_GT(Scale(), 0.0f);
  EXPECT_LT(Scale(), 1.0f) << "growing again";
  // Past the end of the first notice: its clear must not cut the second one short.
  StepSeconds(0.85);
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  StepSeconds(1.0);
  EXPECT_FALSE(Shown());
}

TEST_F(FlipNotifierTest, WithoutWordsTheCountStillShowsUnderAnEmptyClearTitle) {
  Step();
  notifier->Queue(5, "Wow!", engine::Color::Red());
  notifier->Queue(6, std::nullopt, engine::Color::Clear());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Counter(), "6");
  EXPECT_EQ(Title(), "") << "the previous words are not left behind";
  EXPECT_EQ(TitleColor().a, 0.0f);
}

TEST_F(FlipNotifierTest, ClearHidesAtOnceAndStopsTheAnimation) {
  Step();
  notifier->Queue(1, "Nice!", engine::Color::White());
  StepSeconds(0.1);
  notifier->Clear();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(engine::Tweens::IsTweening(notifier->SequenceId()));
  const float frozen = Scale();
  StepSeconds(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Scale(), frozen) << "nothing animates the hidden notice";
}

}  // namespace
