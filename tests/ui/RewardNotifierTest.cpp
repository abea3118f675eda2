// The take-off notice: the wording and colour of each grade, the flip form, and how clearing and a new
// notice treat the running one.

#include <gtest/gtest.h>

#include "tests/ui/NoticeFixture.h"
#include "ui/RewardNotifier.h"

namespace {

using Jump = ActionRewardConfig::JumpActionResult;
using Flip = ActionRewardConfig::FlipActionResult;
using RewardNotifierTest = notice_test::NoticeFixture<RewardNotifier>;

ActionRewardConfig::JumpActionEntry JumpOf(Jump result) {
  ActionRewardConfig::JumpActionEntry e;
  e.result = result;
  return e;
}

// The grades follow each other only 0.1 s apart, so from the second on each Queue meets a running
// notice and must still start at scale 0.
TEST_F(RewardNotifierTest, EachJumpGradeHasItsPlusSignsNameAndColour) {
  // Runs the first frame, on which the notifier hides a notice the layout left showing, so the
  // checks start from a hidden one.
  Step();
  const engine::Color yellow(1, 0.922f, 0.016f, 1);
  const engine::Color magenta(1, 0, 1, 1);
  struct Case {
    Jump result;
    const char* count;
    const char* title;
    engine::Color color;
  };
  // Bad has no plus signs, and its counter must be quite empty, not a lone " jump".
  const Case cases[] = {
      {Jump::Perfect, "+++ jump", "Perfect", magenta},
      {Jump::Good, "++ jump", "Good", yellow},
      {Jump::OK, "+ jump", "OK", engine::Color::White()},
      {Jump::Bad, "", "Bad", engine::Color::White()},
  };
  for (const Case& c : cases) {
    notifier->Queue(JumpOf(c.result));
    EXPECT_TRUE(Shown()) << c.title;
    EXPECT_EQ(Scale(), 0.0f) << c.title;
    EXPECT_EQ(Counter(), c.count);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(TitleColor(), c.color) << c.title;
    StepSeconds(0.1);
  }
}

// The title format receives the grade's name and the sub format its plus signs, so Good gives
// "Good!" and "jump ++".
TEST_F(RewardNotifierTest, TheDesignersFormatsWordTheJump) {
  Step();
  notifier->jumpFormat = "{0}!";
  notifier->jumpSubFormat = "jump {0}";
  notifier->Queue(JumpOf(Jump::Good));
  EXPECT_EQ(Title(), "Good!");
  EXPECT_EQ(Counter(), "jump ++");
}

TEST_F(RewardNotifierTest, TheFlipFormCountsTheFlipsAndNamesTheGradeInWhite) {
  Step();
  notifier->Queue(JumpOf(Jump::Perfect));
  ActionRewardConfig::FlipActionEntry nice;
  nice.result = Flip::Nice;
  notifier->Queue(3, nice);
  EXPECT_EQ(Counter(), "x3");
  EXPECT_EQ(Title(), "Nice");
  EXPECT_EQ(TitleColor(), engine::Color::White()) << "the jump's magenta does not stay behind";
  // Without a grade the title is emptied, so "Nice" does not linger, while the count is still
  // written, even for 0.
  notifier->Queue(0, std::nullopt);
  EXPECT_EQ(Counter(), "x0");
  EXPECT_EQ(Title(), "");
}

TEST_F(RewardNotifierTest, ANoticeRunsItsCourseAndANewOneRestartsFromNothing) {
  Step();
  notifier->Queue(JumpOf(Jump::Good));
  StepSeconds(1.0);
  ASSERT_NEAR(Scale(), 1.0f, 1e-4f);
  notifier->Queue(JumpOf(Jump::Perfect));
  EXPECT_EQ(Scale(), 0.0f);
  // The first notice would now be 1.9 s old but the second is only 0.9 s old, so an end left over
  // from the first would hide it here. One second later the second is 1.9 s old and gone.
  StepSeconds(0.9);  // past the first notice's end
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  StepSeconds(1.0);
  EXPECT_FALSE(Shown());
}

TEST_F(RewardNotifierTest, ClearHidesAtOnceAndTheRunningNoticeNeverComesBack) {
  Step();
  notifier->Queue(JumpOf(Jump::Perfect));
  StepSeconds(0.1);
  notifier->Clear();
  EXPECT_FALSE(Shown());
  // Two seconds outlast a whole notice, so a sequence that survived Clear would have acted by now.
  StepSeconds(2);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(engine::Tweens::IsTweening(notifier->SequenceId()));

  notifier->Queue(JumpOf(Jump::OK));
  EXPECT_TRUE(Shown()) << "a cleared notifier shows the next notice";
}

TEST_F(RewardNotifierTest, ANoticeLeftShowingByTheLayoutIsGoneAfterTheFirstFrame) {
  // Checked before any Step, while the notice is still active as the fixture built it.
  EXPECT_TRUE(Shown());
  Step();
  EXPECT_FALSE(Shown());
}

}  // namespace
