/*
 * Runs a screen transition frame by frame and records its hooks in a journal, so that both their
 * order and their timing can be checked. A small overlay subclass notes each hook; the fixture
 * builds it inactive, hands it the journal and then wakes it, and the tests step the engine 0.05 s
 * at a time. The cases cover the caller's own wait, a refused second transition, waits in real
 * time, the single live overlay and a scene load under cover.
 */
#include "toolkit/ui/TransitionOverlay.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/engine/core/CoreFixture.h"

namespace QuorvinExtra {
namespace {

using Journal = std::vector<std::string>;

class FadeOverlay : public TransitionOverlay {
 public:
  Journal* journal = nullptr;

 protected:
  void Setup() override { Note("Setup"); }
  void OnStartTransition() override { Note("Start"); }
  // Follows the realtime flag, while the out-transition below ignores it; the time-scale test
  // relies on that difference.
  engine::Routine TransitionIn(float time, bool realtime) override {
    Note("In");
    co_await (realtime ? engine::Wait::SecondsRealtime(time) : engine::Wait::Seconds(time));
    Note("Covered");
  }
  engine::Routine TransitionOut(float time, bool) override {
    Note("Out");
    co_await engine::Wait::Seconds(time);
    Note("Uncovered");
  }
  void OnEndTransition() override { Note("End"); }

 private:
  void Note(const char* s) {
    if (journal) journal->push_back(s);
  }
};

class TransitionOverlayTest : public engine::test::CoreFixture {
 protected:
  // Adding the component to an inactive object puts off its wake-up until the journal is in place.
  // Note drops whatever arrives while the pointer is null, so the Setup entry would otherwise be
  // lost.
  FadeOverlay* Make(const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetActive(false);
    auto* o = g->AddComponent<FadeOverlay>();
    o->journal = &journal;
    g->SetActive(true);
    return o;
  }
  static constexpr double kDt = 0.05;
};

TEST_F(TransitionOverlayTest, RunsInThenTheCallersWaitThenOut) {
  FadeOverlay* o = Make("Overlay");
  EXPECT_EQ(TransitionOverlay::Current(), o);
  EXPECT_FALSE(o->gameObject().activeSelf()) << "idle overlays are inactive";
  bool loaded = false;
  int yields = 0;
  o->Transition(
      [&] {
        ++yields;
        return engine::Wait::Until([&] { return loaded; });
      },
      0.2f, 0.2f, 0.1f, 0.1f);
  EXPECT_TRUE(o->Transitioning());
  EXPECT_TRUE(o->gameObject().activeSelf());
  Step(10, kDt);  // 0.5 s: in (0.2) and pre-wait (0.1) are over, the load is not
  EXPECT_EQ(yields, 1);
  EXPECT_EQ(journal, (Journal{"Setup", "Start", "In", "Covered"}));
  loaded = true;
  // Three frames are 0.15 s: past the post-wait of 0.1 s but short of the out-transition's further
  // 0.2 s, so Out is the latest entry.
  Step(3, kDt);
  EXPECT_EQ(journal.back(), "Out") << "the post-wait ran before the out-transition";
  Step(6, kDt);
  EXPECT_EQ(journal, (Journal{"Setup", "Start", "In", "Covered", "Out", "Uncovered", "End"}));
  EXPECT_FALSE(o->Transitioning());
  EXPECT_FALSE(o->gameObject().activeSelf());
}

TEST_F(TransitionOverlayTest, ASecondTransitionWhileOneRunsIsRefused) {
  FadeOverlay* o = Make("Overlay");
  o->Transition({}, 0.1f, 0.1f);
  size_t lines = engine::Log::RunLog().size();
  // Times of 5 s would keep the overlay busy far beyond the 0.4 s stepped below, so an idle
  // overlay at the end shows that they were not taken over.
  o->Transition({}, 5, 5);
  ASSERT_GT(engine::Log::RunLog().size(), lines);
  EXPECT_NE(engine::Log::RunLog().back().text.find("Already transitioning"), std::string::npos);
  Step(8, kDt);
  EXPECT_FALSE(o->Transitioning()) << "the first one finished on its own timing";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Start"), 1);
}

TEST_F(TransitionOverlayTest, RealtimeWaitsIgnoreTheTimeScale) {
  FadeOverlay* o = Make("Overlay");
  engine::Time::SetTimeScale(0);
  o->Transition({}, 0.1f, 0.1f, 0.1f, 0, true);
  // Six frames bring 0.3 s of real time, enough for 0.1 s in and 0.1 s of pre-wait although game
  // time stands still.
  Step(6, kDt);
  // This overlay's out-transition counts game seconds, which stand still.
  EXPECT_EQ(journal.back(), "Out") << "in and pre-wait count real seconds";
  EXPECT_TRUE(o->Transitioning());
  engine::Time::SetTimeScale(1);
}

TEST_F(TransitionOverlayTest, OnlyOneOverlayLivesAndDestroyingItClearsCurrent) {
  FadeOverlay* first = Make("First");
  size_t lines = engine::Log::RunLog().size();
  engine::GameObject* g = engine::GameObject::Create("Second");
  g->SetActive(false);
  // A Ref reads as null once its object is destroyed, which the check after waking needs; a raw
  // pointer would dangle.
  engine::Ref<FadeOverlay> second = g->AddComponent<FadeOverlay>();
  g->SetActive(true);  // wakes, finds First in place and removes itself
  EXPECT_FALSE(second);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_EQ(TransitionOverlay::Current(), first);
  ASSERT_GT(engine::Log::RunLog().size(), lines);
  EXPECT_NE(engine::Log::RunLog().back().text.find("There can only be one TransitionOverlay"), std::string::npos);
  engine::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(TransitionOverlay::Current(), nullptr);
}

TEST_F(TransitionOverlayTest, TheOverlaySurvivesASceneLoadItCovers) {
  engine::SceneManager::Register("NextLevel", [](engine::Scene&) { engine::GameObject::Create("LevelRoot"); });
  FadeOverlay* o = Make("Overlay");
  // Created beside the overlay, so the load has to remove this object and still leave the overlay
  // alive.
  engine::GameObject::Create("OldLevel");
  o->Transition(
      [] {
        engine::SceneManager::LoadScene("NextLevel");
        return engine::Wait::NextFrame();
      },
      0.1f, 0.1f);
  Step(10, kDt);
  EXPECT_EQ(engine::GameObject::Find("OldLevel"), nullptr);
  EXPECT_NE(engine::GameObject::Find("LevelRoot"), nullptr);
  EXPECT_EQ(TransitionOverlay::Current(), o);
  EXPECT_EQ(journal.back(), "End");
}

}  // namespace
}  // namespace QuorvinExtra
