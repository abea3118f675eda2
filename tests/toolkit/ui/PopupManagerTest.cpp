/*
 * Drives a manager with three popups through showing, stacking, closing and waiting, and compares
 * the hook journal, the stack and the backdrop after each phase. Time moves only when a test steps
 * frames: Settle runs 10 frames of 1/60 s, about 0.167 s, which outlasts the 0.1 s popup animation
 * but not the 0.2 s backdrop fade. Tests clear the journal between phases, so a comparison sees
 * just the hooks run since then.
 */
#include "toolkit/ui/PopupManager.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "tests/toolkit/ui/PopupFixture.h"

namespace QuorvinExtra::test {
namespace {

using Journal = std::vector<std::string>;

TEST_F(PopupFixture, CreationClosesEveryPopupAndTheBackdrop) {
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_FALSE(DimOn());
  EXPECT_EQ(manager->cachedPopups.size(), 3u);
  EXPECT_FLOAT_EQ(manager->bgAlpha, kDimAlpha);
  EXPECT_TRUE(journal.empty()) << "closing at creation runs no hooks";
}

TEST_F(PopupFixture, ASecondPopupHidesTheFirstAndClosingItBringsTheFirstBack) {
  bool opening = false;
  EXPECT_EQ(manager->ShowPopup<PopupA>(opening), a);
  EXPECT_TRUE(opening);
  Settle();
  EXPECT_EQ(journal, (Journal{"A:OnShowing", "A:OnShown"}));
  journal.clear();

  EXPECT_EQ(manager->ShowPopup<PopupB>(opening), b);
  EXPECT_TRUE(opening);
  EXPECT_FALSE(a->IsActive()) << "the popup underneath is hidden at once";
  // A is hidden without a closing animation, so it gets OnHidden with no OnHiding before it, and
  // gets it before B's OnShowing.
  EXPECT_EQ(journal, (Journal{"A:OnHidden", "B:OnShowing"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(manager->CurrentPopup(), b);
  Settle();
  journal.clear();

  b->Close();
  EXPECT_TRUE(b->IsActive()) << "stays visible during its closing animation";
  EXPECT_EQ(Stack().size(), 2u) << "leaves the stack only when the animation ends";
  Settle();
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(journal, (Journal{"B:OnHiding", "B:OnHidden", "A:OnShown"})) << "A returns without OnShowing";
  EXPECT_TRUE(DimOn());
  journal.clear();

  a->Close();
  Settle();
  EXPECT_EQ(journal, (Journal{"A:OnHiding", "A:OnHidden"}));
  EXPECT_TRUE(manager->shownPopups.empty());
  EXPECT_EQ(manager->CurrentPopup(), nullptr);
  EXPECT_FALSE(DimOn());
}

TEST_F(PopupFixture, ClosingAPopupBelowTheTopBringsNothingBack) {
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  manager->ShowPopup<PopupB>(opening);
  manager->ShowPopup<PopupC>(opening);
  Settle();
  // B sits in the middle of the stack, already hidden by C. Its entry must go without uncovering
  // A, because C still covers the screen.
  b->Close();
  Settle();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "C"}));
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(c->IsActive());
  c->Close();
  Settle();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(a->IsActive()) << "the top one closing uncovers the one below it in the stack";
}

TEST_F(PopupFixture, ShowingAPopupAlreadyInTheStackChangesNothing) {
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  manager->ShowPopup<PopupB>(opening);
  Settle();
  journal.clear();
  // The casts give both pointers one type for the list. Setting opening to true on each pass
  // proves that the call itself writes false.
  for (JournalPopup* p : {static_cast<JournalPopup*>(a), static_cast<JournalPopup*>(b)}) {
    opening = true;
    manager->ShowPopup(p, opening);
    EXPECT_FALSE(opening) << p->gameObject().name();
  }
  EXPECT_EQ(manager->ShowPopup<PopupA>(opening), a) << "returns the popup found even when it did not open now";
  EXPECT_FALSE(opening);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(PopupFixture, AMissingPopupReturnsNoneQuietly) {
  size_t lines = engine::Log::RunLog().size();
  // Starts as true, so the check below fails if ShowPopup leaves the flag untouched when it finds
  // nothing.
  bool opening = true;
  EXPECT_EQ(manager->ShowPopup<MissingPopup>(opening), nullptr);
  EXPECT_FALSE(opening);
  EXPECT_TRUE(manager->shownPopups.empty());
  EXPECT_FALSE(DimOn());
  EXPECT_EQ(engine::Log::RunLog().size(), lines);
  manager->OnPopupClosed(a);  // never shown: ignored
  manager->OnPopupClosed(nullptr);
  EXPECT_TRUE(manager->shownPopups.empty());
}

TEST_F(PopupFixture, FindRecachesForPopupsAddedOrDestroyedSinceCreation) {
  // The manager cached this B at creation, so the search has to get past the destroyed entry and
  // pick up LateB.
  engine::DestroyImmediate(&b->gameObject());
  PopupB* late = Add<PopupB>("LateB", manager->gameObject());
  bool opening = false;
  EXPECT_EQ(manager->ShowPopup<PopupB>(opening), late);
  EXPECT_TRUE(opening);
  bool sawNull = false;
  // The predicate is also called with null for cached popups of another class, so a predicate must
  // test its argument before using it.
  auto second = manager->FindPopup<PopupC>([&](PopupC* p) {
    sawNull = sawNull || p == nullptr;  // A and the new B are offered as none
    return p != nullptr;
  });
  EXPECT_EQ(second, c);
  EXPECT_TRUE(sawNull);
}

TEST_F(PopupFixture, TheBackdropFadesInFromZeroAndTurnsOffAtOnce) {
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  EXPECT_TRUE(DimOn());
  EXPECT_FLOAT_EQ(dimImage->color.a, 0.0f);
  // Six frames are half of the 0.2 s fade, so the alpha must lie strictly between its two ends.
  Step(6, kDt);  // 0.1 s: part way
  EXPECT_GT(dimImage->color.a, 0.0f);
  EXPECT_LT(dimImage->color.a, kDimAlpha);
  // Makes 14 frames in all, about 0.233 s, just past the end of the fade.
  Step(8, kDt);
  EXPECT_NEAR(dimImage->color.a, kDimAlpha, 1e-4);
  EXPECT_FLOAT_EQ(dimImage->color.r, 0.1f) << "only the alpha fades";

  manager->ShowPopup<PopupB>(opening);
  EXPECT_NEAR(dimImage->color.a, kDimAlpha, 1e-4) << "no second fade while the dim is already on";
  b->Close();
  Settle();
  a->Close();
  Settle();
  EXPECT_FALSE(DimOn());
}

TEST_F(PopupFixture, OpenAndCloseScaleThePopupAndRestartsKillTheRunningAnimation) {
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, PopupBase::kClosedScale);
  Step(3, kDt);
  // The tween ids pair a PopupBase pointer with a name, so the lookups go through the base
  // pointer.
  const PopupBase* base = a;
  ASSERT_TRUE(engine::Tweens::IsTweening({base, "open"}));
  a->Close();
  EXPECT_FALSE(engine::Tweens::IsTweening({base, "open"})) << "closing kills the opening animation";
  ASSERT_TRUE(engine::Tweens::IsTweening({base, "close"}));
  // Only 0.05 s of the opening has run, yet Close puts the scale at full size before it starts to
  // shrink the popup.
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
  Step(3, kDt);
  // Opening again mid-close (as a popup's own retry button would) must stop the close for good:
  // a close that still finished would drop a visible popup from the stack.
  a->Open();
  EXPECT_FALSE(engine::Tweens::IsTweening({base, "close"}));
  // KillTarget returns how many tweens it stopped. It also ends the opening under test, which is
  // why Open is called again before Settle.
  EXPECT_EQ(engine::Tweens::KillTarget(a->transform()), 1) << "exactly one animation runs";
  a->Open();
  Settle();
  EXPECT_TRUE(a->IsActive());
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
  // Shows that the killed close never reached its end, even after enough frames for it to have
  // done so.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:OnHidden"), 0);
}

TEST_F(PopupFixture, ReopeningRightAfterTheLastCloseRestartsTheBackdropFade) {
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  Step(1, kDt);
  a->Close();
  // With the first frame this makes 9 frames, 0.15 s: the 8 since Close, about 0.133 s, outlast
  // the 0.1 s closing, but the fade still has 0.05 s to go.
  Step(8, kDt);  // closed, while the 0.2 s fade-in still runs
  ASSERT_FALSE(a->IsActive());
  ASSERT_FALSE(DimOn());
  ASSERT_TRUE(engine::Tweens::IsTweeningTarget(dimImage));
  // The old fade is still writing to the image here. Left running, it would compete with the new
  // one over the alpha.
  manager->ShowPopup<PopupB>(opening);
  EXPECT_FLOAT_EQ(dimImage->color.a, 0.0f);
  EXPECT_EQ(engine::Tweens::KillTarget(dimImage), 1) << "one fade, the old one was killed";
}

// Waits on a popup from a routine, as the game flow waits on the skip popup.
class Waiter : public engine::Component {
 public:
  bool resumed = false;
  engine::Routine WaitFor(PopupBase* popup) {
    // Suspends the routine here; resumed turns true only once the wait has ended.
    co_await popup->WaitUntilClosed();
    resumed = true;
  }
};

TEST_F(PopupFixture, WaitUntilClosedResumesARoutineAfterTheClose) {
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  waiter->StartRoutine(waiter->WaitFor(a));
  // 20 frames, about 0.333 s, take the popup well past its opening, so finishing that animation
  // must not end the wait.
  Step(20, kDt);
  EXPECT_FALSE(waiter->resumed);
  a->Close();
  // Three frames are 0.05 s, half of the closing animation.
  Step(3, kDt);
  EXPECT_FALSE(waiter->resumed) << "still animating out";
  Settle();
  EXPECT_TRUE(waiter->resumed);
}

TEST_F(PopupFixture, APopupHiddenByAnOverlayCountsAsClosedForWaiting) {
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  bool opening = false;
  manager->ShowPopup<PopupA>(opening);
  waiter->StartRoutine(waiter->WaitFor(a));
  Step(2, kDt);
  // Hides A at once while A keeps its place in the stack, so the wait ends on the popup being
  // hidden, not on it leaving the stack.
  manager->ShowPopup<PopupB>(opening);
  Step(2, kDt);
  EXPECT_TRUE(waiter->resumed);
}

}  // namespace
}  // namespace QuorvinExtra::test
