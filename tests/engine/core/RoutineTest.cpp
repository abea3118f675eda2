/*
 * Starts coroutines on components, advances the engine frame by frame with the fixture's Step, and
 * compares counters or logs with what each frame should have added. A routine runs at once up to
 * its first wait when it is started; later stretches run inside frames, between Update and
 * LateUpdate. Most routines report through pointers to locals of the test, so those locals must
 * outlive every resume. A step counts as 1/60 s, which is what the timed waits are measured
 * against.
 */
#include <stdexcept>

#include "engine/time/Time.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

class RoutineTest : public CoreFixture {};

// Writes a frame number in Update and reads it back from a routine and from LateUpdate.
class FrameOrder : public Component {
 public:
  std::vector<std::string> log;
  // A value no frame number takes, so a routine that ran before the first Update would log itself
  // as stale.
  int64_t written = -1;
  // Start comes before the first Update, and the routine stops at its wait straight away, so frame
  // 1 gets no routine entry in the log.
  void Start() override { StartRoutine(Watch()); }
  void Update() override {
    written = Time::frameCount();
    log.push_back("Update");
  }
  void LateUpdate() override { log.push_back("LateUpdate"); }
  Routine Watch() {
    for (;;) {
      co_await Wait::NextFrame();
      // The numbers match only if Update has already run in this frame. Resumed ahead of Update,
      // the routine would still find the previous frame's number in `written`.
      log.push_back(written == Time::frameCount() ? "routine sees Update" : "routine stale");
    }
  }
};

TEST_F(RoutineTest, ARoutineWaitingAFrameSeesWhatUpdateWroteAndRunsBeforeLateUpdate) {
  auto* c = GameObject::Create("o")->AddComponent<FrameOrder>();
  Step(3);
  // Frame 1 starts the routine inside Start; frames 2 and 3 resume it between Update and LateUpdate.
  EXPECT_EQ(c->log, (std::vector<std::string>{"Update", "LateUpdate", "Update", "routine sees Update", "LateUpdate",
                                              "Update", "routine sees Update", "LateUpdate"}));
}

// Has no behaviour of its own; it only gives the routines a component to belong to.
struct Counter : Component {};

// Counts before it waits, so the count is 1 right after the start and 1 + k after k more frames.
// It never ends by itself, which makes any stop visible as a count that no longer grows.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await Wait::NextFrame();
  }
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedButNotWhenOnlyTheComponentIsDisabled) {
  GameObject* g = GameObject::Create("o");
  auto* c = g->AddComponent<Counter>();
  int n = 0;
  c->StartRoutine(CountFrames(&n));
  EXPECT_EQ(n, 1);  // ran at once up to its first wait
  // Disabling the component leaves the routine running: 1 from the start plus 2 frames gives 3.
  c->SetEnabled(false);
  Step(2);
  EXPECT_EQ(n, 3);
  g->SetActive(false);
  // Activating the object again does not revive the routine, so the count stays at 3 through the
  // next two frames.
  g->SetActive(true);
  Step(2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesAndDestructionEndThem) {
  GameObject* g = GameObject::Create("o");
  auto* c = g->AddComponent<Counter>();
  int a = 0, b = 0;
  RoutineHandle h = c->StartRoutine(CountFrames(&a));
  c->StartRoutine(CountFrames(&b));
  c->StopRoutine(h);
  // `a` was stopped through its handle and keeps its 1 from the start; `b` gains one and reaches
  // 2.
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  DestroyImmediate(g);
  Step();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
  GameObject* g = GameObject::Create("o");
  auto* c = g->AddComponent<Counter>();
  g->SetActive(false);
  int n = 0;
  // CountFrames adds to `n` before its first wait, so a zero shows that not even that first
  // stretch ran. The handle returned for a refused start tests as false.
  EXPECT_FALSE(c->StartRoutine(CountFrames(&n)));
  EXPECT_EQ(n, 0);
}

Routine Inner(std::vector<std::string>* log) {
  log->push_back("inner start");
  co_await Wait::Seconds(0.1);
  log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer start");
  // Awaiting another routine runs it immediately up to its own first wait; this one goes on only
  // when the inner one has ended.
  co_await Inner(log);
  log->push_back("outer after inner @" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesTheCallerWhenItEnds) {
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  std::vector<std::string> log;
  c->StartRoutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  Step(5);  // 0.083 s
  EXPECT_EQ(log.size(), 2u);
  Step(2);
  // 0.1 s is reached in frame 6 (6/60): both ends happen in that frame.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner @6"}));
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleAndRealTimeWaitsDoNot) {
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  bool game = false, real = false;
  // The pointer and the wait are parameters because a coroutine keeps its parameters in its own
  // frame, whereas captures would stay in the lambda object. Wait is moved on into the co_await.
  auto flag = [](bool* f, Wait w) -> Routine {
    co_await std::move(w);
    *f = true;
  };
  c->StartRoutine(flag(&game, Wait::Seconds(0.5)));
  c->StartRoutine(flag(&real, Wait::SecondsRealtime(0.5)));
  Time::SetTimeScale(0);
  // 40 frames are 0.67 s of real time, past the 0.5 s wait, while game time stands still at scale
  // 0.
  Step(40);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1);
  // Game time now gains 0.67 s, enough for the whole 0.5 s wait even though none of it had passed
  // before.
  Step(40);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  auto thrower = []() -> Routine {
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  };
  int n = 0;
  c->StartRoutine(thrower());
  c->StartRoutine(CountFrames(&n));
  // The first of these frames raises the exception. CountFrames still gets all three: 1 + 3 = 4,
  // and it is the one routine left.
  Step(3);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(engine.routines().Count(), 1u);
  bool logged = false;
  // The exception is not lost: its message must turn up somewhere in the run log.
  for (auto& l : Log::RunLog()) logged |= l.text.find("boom") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
  GameObject* g = GameObject::Create("o");
  auto* c = g->AddComponent<Counter>();
  int after = 0;
  auto selfStop = [](GameObject* go, int* after) -> Routine {
    co_await Wait::NextFrame();
    go->SetActive(false);
    ++*after;  // the current step still finishes; the routine never resumes again
    co_await Wait::NextFrame();
    ++*after;
  };
  c->StartRoutine(selfStop(g, &after));
  Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  int checks = 0;
  bool open = false, done = false;
  auto waiter = [](int* checks, bool* open, bool* done) -> Routine {
    // The condition is not tried while the routine is being started: three frames give exactly
    // three checks. It copies the pointers, not the flags, so it sees `open` change later.
    co_await Wait::Until([=] {
      ++*checks;
      return *open;
    });
    *done = true;
  };
  c->StartRoutine(waiter(&checks, &open, &done));
  Step(3);
  EXPECT_EQ(checks, 3);
  open = true;
  // The check that first returns true also resumes the routine, so `done` is set within the same
  // frame.
  Step();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine::test
