// Sequences: timing of appends, joins, inserts, intervals and callbacks; loops; control of the children.

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Plays sequences on a manually driven clock and checks them through a journal of step-stamped
// callbacks, the fixture's float or the transforms they move. Items are chained before time
// advances, because a sequence refuses new ones once it has started. Times are multiples of 1/8 s,
// so an event at time T shows up as step T / 0.125, and 1.25 s is step 10. A few tests let the
// fixture's normal frames play the sequence instead; those frames leave the step counter alone.
class SequenceTest : public TweenFixture {
 protected:
  // Advances a manual sequence in exact binary steps of 1/8 s, noting the step number in the journal.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      // Counted before the update, so callbacks fired by the first update report step 1, not 0.
      ++step;
      Tweens::ManualUpdate(0.125f, 0.125f);
    }
  }
  // The label is copied now but the step is read when the callback fires, so one callback can
  // report different steps in different loops.
  TweenCallback At(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(step)); };
  }
  // A linear tween of nothing in particular that reports its start and completion.
  Tween Marker(const std::string& name, float duration) {
    return Tweens::Float(0, 1, duration, [](float) {})
        .SetEase(Ease::Linear)
        .OnStart(At(name + "+"))
        .OnComplete(At(name + "!"));
  }

  // Only Run advances this; callbacks fired by normal frames are stamped @0.
  int step = 0;
};

TEST_F(SequenceTest, PlacesItemsByAppendJoinInsertAndIntervals) {
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).OnComplete(At("seq!"));
  // The 0.5 s prepend shifts what is already placed: D moves from 0.125 to 0.625, which is step 5.
  // The "mid" callback is inserted after the prepend, so its 0.625 is not shifted and also lands
  // on step 5, behind D, which was added earlier.
  s.Append(Marker("A", 0.5f))              // 0    .. 0.5
      .Join(Marker("B", 0.25f))            // 0    .. 0.25
      .AppendInterval(0.25f)               //        end 0.75
      .Append(Marker("C", 0.5f))           // 0.75 .. 1.25
      .Insert(0.125f, Marker("D", 0.25f))  // 0.125 .. 0.375
      .PrependInterval(0.5f)               // everything 0.5 later; end 1.75
      .AppendCallback(At("end"))
      .InsertCallback(0.625f, At("mid"));
  EXPECT_EQ(s.Duration(), 1.75f);
  // 16 steps are 2 s, past the end at 1.75, so a late or repeated callback would show up in the
  // journal.
  Run(16);
  EXPECT_EQ(journal,
            (Journal{"A+@4", "B+@4", "D+@5", "mid@5", "B!@6", "D!@7", "A!@8", "C+@10", "C!@14", "end@14", "seq!@14"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependPushesEverythingBack) {
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual);
  // Join lines up with the item added last, here the prepended P, so J starts at 0 and not with A.
  // P moves A to 0.5 .. 0.75, which is steps 4 to 6.
  s.Append(Marker("A", 0.25f)).Prepend(Marker("P", 0.5f)).Join(Marker("J", 0.125f));
  Run(6);
  // J lasts a single step, so it starts and completes within the same update. At the shared
  // boundary in step 4, P completes before A starts.
  EXPECT_EQ(journal, (Journal{"P+@1", "J+@1", "J!@1", "P!@4", "A+@4", "A!@6"}));
}

TEST_F(SequenceTest, LaterChildrenWinOnASharedValueAndReadTheirStartWhenReached) {
  GameObject* g = GameObject::Create("noti");
  Transform& t = g->transform();
  t.SetLocalScale(Vec3(0));
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual);
  // The scale is 0 while this is built. Had the last tween read its start here, it would run from
  // 0 to 0 and the check for 0.5 further down would fail.
  s.Append(Tweens::Scale(t, 1.0f, 0.25f))
      .AppendInterval(0.5f)
      .Append(Tweens::Scale(t, 0.0f, 0.25f).SetEase(Ease::Linear));
  Run(2);
  EXPECT_EQ(t.localScale(), Vec3(1));
  Run(5);  // 0.125 into the way out, which started from the 1 the first tween left
  EXPECT_NEAR(t.localScale().x, 0.5f, 1e-5f);
  Run(1);
  EXPECT_EQ(t.localScale(), Vec3(0));
}

TEST_F(SequenceTest, OwnEaseBendsTheWholeTimeline) {
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetEase(Ease::OutQuad);
  s.Append(ValueTo(1.0f, 1.0f).SetEase(Ease::Linear));
  // Half the time passes, and OutQuad maps it to 1 - 0.5 * 0.5 = 0.75 of the timeline. The child
  // is linear, so its value shows that position directly.
  Run(4);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(SequenceTest, RestartAndYoyoLoops) {
  int calls = 0;
  Sequence restart = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(3, LoopType::Restart);
  // The callback sits exactly on the end of the 0.5 s loop and still has to fire once per loop,
  // the last one included.
  restart.Append(ValueTo(1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
  Run(6);  // half way through the second loop: started again from 0
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_EQ(calls, 1);
  Run(6);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(restart.IsActive());

  // The first sequence left 1 here. Without the reset the next tween would run from 1 to 1 and
  // show no way back.
  value = 0;
  Sequence yoyo = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(2, LoopType::Yoyo);
  yoyo.Append(ValueTo(1.0f, 0.5f).SetEase(Ease::Linear));
  // 0.75 s is one loop of 0.5 s plus half of the return. Two yoyo loops end where they began,
  // hence the final 0.
  Run(6);
  EXPECT_NEAR(value, 0.5f, 1e-5f);  // on the way back
  Run(2);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(SequenceTest, ARestartGoesBackToTheStateBeforeTheFirstChild) {
  GameObject* g = GameObject::Create("noti");
  Transform& t = g->transform();
  t.SetLocalScale(Vec3(0));
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(2);
  s.AppendInterval(0.25f).Append(Tweens::Scale(t, 1.0f, 0.25f)).Append(Tweens::Scale(t, 0.0f, 0.25f));
  Run(6);
  ASSERT_EQ(t.localScale(), Vec3(0));
  Run(1);  // inside the second loop's opening pause: the scale the sequence began with, not 1
  EXPECT_EQ(t.localScale(), Vec3(0));
  // Step 10 is 1.25 s, or 0.5 s into the second 0.75 s loop: the pause and the growing tween are
  // over, and the shrinking one is about to start.
  Run(3);
  EXPECT_EQ(t.localScale(), Vec3(1));
}

TEST_F(SequenceTest, IncrementalLoopsAccumulateRelativeChildren) {
  GameObject* g = GameObject::Create("roller");
  Transform& t = g->transform();
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(-1, LoopType::Incremental);
  s.Append(Tweens::LocalRotate(t, Vec3(0, 0, 90), 0.5f).SetRelative().SetEase(Ease::Linear)).AppendInterval(0.5f);
  Run(8 * 3);  // three loops: three quarter turns, no jump back
  EXPECT_LT(math::Angle(t.localRotation(), math::FromEuler(0, 0, 270)), 0.01f);
  // Another 0.25 s is half of the fourth quarter turn, so 45 degrees come on top of 270.
  Run(2);
  EXPECT_LT(math::Angle(t.localRotation(), math::FromEuler(0, 0, 315)), 0.01f);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, AnIncrementalFullTurnKeepsTurning) {
  GameObject* g = GameObject::Create("roller");
  Transform& t = g->transform();
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(-1, LoopType::Incremental);
  s.Append(Tweens::LocalRotate(t, Vec3(0, 0, 360), 1.0f).SetRelative().SetEase(Ease::Linear)).AppendInterval(1.0f);
  // A full turn ends in the orientation it started from, so the check after the pause alone would
  // also pass for a roller that had stopped. The check half way through the turn proves that it
  // still moves, and 50 loops would expose accumulated drift.
  for (int loop = 0; loop < 50; ++loop) {
    Run(4);  // mid turn: upside down
    ASSERT_LT(math::Angle(t.localRotation(), math::FromEuler(0, 0, 180)), 0.05f) << "loop " << loop;
    Run(12);  // the rest of the turn and the pause: back upright
    ASSERT_LT(math::Angle(t.localRotation(), Quat(1, 0, 0, 0)), 0.05f) << "loop " << loop;
  }
}

TEST_F(SequenceTest, IncrementalMovesAddUp) {
  GameObject* g = GameObject::Create("g");
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(3, LoopType::Incremental);
  s.Append(Tweens::LocalMoveX(g->transform(), 1.0f, 0.25f).SetRelative());
  // Each loop takes two steps and starts where the previous one ended, so x goes 0, 1, 2, 3.
  Run(6);
  EXPECT_EQ(g->transform().localPosition().x, 3.0f);
}

TEST_F(SequenceTest, NestedSequencesLoopInsideTheirParent) {
  Sequence inner = Tweens::NewSequence().SetLoops(2);
  inner.Append(Marker("I", 0.25f));
  Sequence outer = Tweens::NewSequence().SetUpdate(UpdateType::Manual);
  outer.Append(Marker("A", 0.25f)).Append(inner).Append(Marker("B", 0.25f));
  // The inner sequence counts with both its loops: 0.25 + 2 * 0.25 + 0.25.
  EXPECT_EQ(outer.Duration(), 1.0f);
  Run(8);
  // The inner marker reports its start once but its completion in each inner loop, at steps 4 and
  // 6.
  EXPECT_EQ(journal, (Journal{"A+@1", "A!@2", "I+@2", "I!@4", "I!@6", "B+@6", "B!@8"}));
}

TEST_F(SequenceTest, ChildrenAreDrivenByTheSequenceOnly) {
  Tween child = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetId({this, "child"});
  Sequence s = Tweens::NewSequence();
  s.Append(child);
  // Once nested, the child rejects these three calls with one warning each. The kill by id below
  // adds no warning; it just finds nothing.
  child.SetUpdate(UpdateType::Late);
  child.Pause();
  child.Kill();
  EXPECT_EQ(Tweens::Kill({this, "child"}), 0);  // ids of nested tweens are not reachable
  EXPECT_EQ(warnings.size(), 3u);
  StepSeconds(0.5);  // plays in the normal update of its sequence
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_TRUE(child.IsActive());

  s.Pause();
  // The child was not paused itself; it reports the state of the sequence that drives it.
  EXPECT_FALSE(child.IsPlaying());
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, RefusesToGrowOnceStartedOrToTakeRunningTweens) {
  // Created before the Step below, so it is already playing when it is offered to the other
  // sequence.
  Tween running = ValueTo(1.0f, 1.0f);
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(1.0f);
  Step();
  s.Append(Tweens::Float(0, 1, 1, [](float) {}));
  EXPECT_EQ(s.Duration(), 1.0f);

  // Made after the Step, so it has not started and could still grow: the two refusals are due to
  // the items offered. With the late Append above, that makes three warnings.
  Sequence other = Tweens::NewSequence();
  other.Append(running);  // already playing on its own
  other.Append(other);    // itself
  EXPECT_EQ(other.Duration(), 0.0f);
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
  Tween a = Marker("A", 1).OnKill(Note("A kill"));
  Sequence s = Tweens::NewSequence().SetId({this, "win"}).OnKill(Note("seq kill"));
  s.Append(a).Append(Marker("B", 1));
  Step();
  // The count covers the sequence only, not the two children that die with it.
  EXPECT_EQ(Tweens::Kill({this, "win"}), 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
  // The child's OnKill runs before that of its sequence.
  EXPECT_EQ(journal, (Journal{"A+@0", "A kill", "seq kill"}));
}

TEST_F(SequenceTest, CompletingASequencePlaysEverythingLeftToTheEnd) {
  GameObject* g = GameObject::Create("g");
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).OnComplete(At("seq!"));
  s.Append(Tweens::LocalMove(g->transform(), Vec3(1, 2, 3), 1.0f))
      .AppendCallback(At("cb"))
      .Append(Tweens::Scale(g->transform(), 3.0f, 1.0f));
  Run(1);
  // Only 0.125 s of 2 s have played, so the scale tween has not started yet. Completing must still
  // run it to its end, and fire the callback between the two tweens before OnComplete.
  s.Kill(true);
  EXPECT_EQ(g->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(g->transform().localScale(), Vec3(3));
  EXPECT_EQ(journal, (Journal{"cb@1", "seq!@1"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingFromItsOwnCallbackStillPlaysTheRestInOrder) {
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).OnComplete(At("complete"));
  s.AppendInterval(0.125f)
      .AppendCallback([&] {
        journal.push_back("a");
        // Completes the sequence while one of its own callbacks is running. The journal holds "a"
        // once, so the jump to the end continues behind this callback and does not repeat it.
        s.Complete();
      })
      .AppendCallback(At("b"))
      .AppendInterval(1.0f)
      .AppendCallback(At("end"));
  Run(1);
  EXPECT_EQ(journal, (Journal{"a", "b@1", "end@1", "complete@1"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTimeZeroFireOnTheFirstUpdate) {
  Sequence s = Tweens::NewSequence().SetUpdate(UpdateType::Manual).SetLoops(2);
  s.AppendCallback(At("zero")).AppendInterval(0.25f);
  // Each loop is two steps long. The first "zero" waits for the first update instead of firing
  // when it is added.
  Run(4);  // the second loop begins as the first ends, at step 2
  EXPECT_EQ(journal, (Journal{"zero@1", "zero@2"}));
}

}  // namespace
}  // namespace engine::test
