/*
 * Owns the world, routines, services and hooks of a running game and advances them one frame at a
 * time. Frame() updates the clocks first, then runs fixed steps, updates, routines, tweens, late
 * updates and rendering, with hooks called at set points between them. Scene loads wait in a queue
 * until the frame's work is done. Engines nest: each one remembers the engine that was current
 * before it.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine() : previous_(gCurrent) {
  gCurrent = this;
  world_ = std::make_unique<World>();
}

Engine::~Engine() {
  Engine* keep = gCurrent;
  // Callbacks run during teardown may ask for Current(), so it must name this engine even if
  // another one is current.
  gCurrent = this;
  // Objects go first: their OnDestroy may still talk to services.
  world_.reset();
  routines_.Clear();
  while (!services_.empty()) services_.pop_back();
  // If another engine was current, it stays so; otherwise the one before this takes over.
  gCurrent = keep == this ? previous_ : keep;
}

Engine& Engine::Current() {
  BW_ASSERT(gCurrent != nullptr, "no engine: create an engine::Engine first");
  return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

int Engine::AddHook(FrameStage stage, std::function<void()> fn, int order) {
  int id = nextHook_++;
  auto h = std::make_shared<Hook>(Hook{id, stage, order, std::move(fn)});
  // Sorted by stage, then order; upper_bound puts a new hook after its equals, so ties run in the
  // order they were added.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const auto& a, const auto& b) {
    return a->stage != b->stage ? a->stage < b->stage : a->order < b->order;
  });
  hooks_.insert(pos, std::move(h));
  return id;
}

void Engine::RemoveHook(int id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    // A running snapshot may still hold the hook after it leaves the list, so the flag is what
    // keeps it from being called.
    if ((*it)->id == id) {
      (*it)->removed = true;
      hooks_.erase(it);
      return;
    }
  }
}

void Engine::RunHooks(FrameStage stage) {
  // Snapshot into a reused buffer (no allocation per frame); a stage may run inside another's hook, so
  // each run owns the part of the buffer it appended.
  const size_t base = hookScratch_.size();
  for (const auto& h : hooks_) {
    if (h->stage == stage) hookScratch_.push_back(h);
  }
  const size_t end = hookScratch_.size();
  for (size_t i = base; i < end; ++i) {
    // Copied, not referenced: a nested run can grow the buffer and move its elements while this
    // hook executes.
    std::shared_ptr<Hook> h = hookScratch_[i];
    if (!h->removed) h->fn();
  }
  hookScratch_.resize(base);
}

void Engine::EnableStats() {
  if (stats_) return;
  stats_ = std::make_unique<FrameStats>();
  world_->sceneLoaded.Add([this](const Scene& scene) {
    if (stats_) stats_->NoteSceneLoaded(scene.name());
  });
}

void Engine::Frame(double realDelta) {
  using Stage = FrameStats::Stage;
  FrameStats* stats = stats_.get();
  if (stats) stats->BeginFrame();
  FrameStats::Scope whole(stats, Stage::Frame);
  TimeState& t = time_;
  realDelta = std::max(0.0, realDelta);
  ++t.frameCount;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;
  t.realtimeSinceStartup += realDelta;
  // Game time is capped, then scaled: with a maximum of 0.1 and a scale of 0.5, a 0.3 s frame adds
  // 0.05 s.
  t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  {
    FrameStats::Scope input(stats, Stage::Input);
    RunHooks(FrameStage::Input);
  }

  // Fixed steps due up to this frame's game time.
  {
    FrameStats::Scope fixed(stats, Stage::FixedSteps);
    const double eps = 1e-9;
    // With steps of 0.02 and game time 0.05, two steps run from zero and the remaining 0.01
    // carries over. The tolerance keeps rounding from delaying a step that is just due.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + eps) {
      t.fixedTime += t.fixedDeltaTime;
      t.fixedUnscaledTime += t.fixedDeltaTime;
      t.inFixedTimeStep = true;
      world_->RunStarts();
      world_->RunFixedUpdate();
      {
        FrameStats::Scope physics(stats, Stage::Physics);
        RunHooks(FrameStage::PhysicsStep);
      }
      RunHooks(FrameStage::FixedTweens);
      t.inFixedTimeStep = false;
    }
  }

  {
    FrameStats::Scope update(stats, Stage::Update);
    // Needed again here, as a frame may have had no fixed step due.
    world_->RunStarts();
    world_->RunUpdate();
    RunHooks(FrameStage::Update);
  }
  {
    FrameStats::Scope routines(stats, Stage::Routines);
    routines_.Tick(t);
  }
  {
    FrameStats::Scope tweens(stats, Stage::Tweens);
    RunHooks(FrameStage::Tweens);
  }
  {
    FrameStats::Scope late(stats, Stage::LateUpdate);
    world_->RunLateUpdate();
    RunHooks(FrameStage::LateTweens);
  }
  {
    FrameStats::Scope render(stats, Stage::Render);
    RunHooks(FrameStage::Render);
  }
  world_->EndOfFrame(t.time);
  ProcessSceneLoads();
  RunHooks(FrameStage::EndOfFrame);
  if (stats) stats->FrameShown();  // a window says so again once it has swapped
}

void Engine::RequestSceneLoad(const std::string& name, std::function<void()> onLoaded) {
  sceneLoads_.push_back({name, std::move(onLoaded)});
}

void Engine::ProcessSceneLoads() {
  while (!sceneLoads_.empty()) {
    // Taken off the queue before loading, so a load requested meanwhile or by onLoaded joins the
    // end and runs in this same loop.
    SceneLoad load = std::move(sceneLoads_.front());
    sceneLoads_.erase(sceneLoads_.begin());
    SceneManager::LoadSceneNow(load.name);
    if (load.onLoaded) load.onLoaded();
  }
}

}  // namespace engine
