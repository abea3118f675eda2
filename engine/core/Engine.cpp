#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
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
  gCurrent = this;
  // Objects go first: their OnDestroy may still talk to services.
  world_.reset();
  routines_.Clear();
  while (!services_.empty()) services_.pop_back();
  gCurrent = keep == this ? previous_ : keep;
}

Engine& Engine::Current() {
  BW_ASSERT(gCurrent != nullptr, "no engine: create an engine::Engine first");
  return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

int Engine::AddHook(FrameStage stage, std::function<void()> fn, int order) {
  int id = nextHook_++;
  Hook h{id, stage, order, std::move(fn)};
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
  });
  hooks_.insert(pos, std::move(h));
  return id;
}

void Engine::RemoveHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Engine::RunHooks(FrameStage stage) {
  // Snapshot: a hook may add or remove hooks.
  std::vector<int> ids;
  for (auto& h : hooks_) {
    if (h.stage == stage) ids.push_back(h.id);
  }
  for (int id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it != hooks_.end()) {
      auto fn = it->fn;
      fn();
    }
  }
}

void Engine::Frame(double realDelta) {
  TimeState& t = time_;
  realDelta = std::max(0.0, realDelta);
  ++t.frameCount;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;
  t.realtimeSinceStartup += realDelta;
  t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  RunHooks(FrameStage::Input);

  // Fixed steps due up to this frame's game time.
  const double eps = 1e-9;
  while (t.fixedTime + t.fixedDeltaTime <= t.time + eps) {
    t.fixedTime += t.fixedDeltaTime;
    t.fixedUnscaledTime += t.fixedDeltaTime;
    t.inFixedTimeStep = true;
    world_->RunStarts();
    world_->RunFixedUpdate();
    RunHooks(FrameStage::PhysicsStep);
    RunHooks(FrameStage::FixedTweens);
    t.inFixedTimeStep = false;
  }

  world_->RunStarts();
  world_->RunUpdate();
  RunHooks(FrameStage::Update);
  routines_.Tick(t);
  RunHooks(FrameStage::Tweens);
  world_->RunLateUpdate();
  RunHooks(FrameStage::LateTweens);
  RunHooks(FrameStage::Render);
  world_->EndOfFrame(t.time);
  ProcessSceneLoads();
  RunHooks(FrameStage::EndOfFrame);
}

void Engine::RequestSceneLoad(const std::string& name, std::function<void()> onLoaded) {
  sceneLoads_.push_back({name, std::move(onLoaded)});
}

void Engine::ProcessSceneLoads() {
  while (!sceneLoads_.empty()) {
    SceneLoad load = std::move(sceneLoads_.front());
    sceneLoads_.erase(sceneLoads_.begin());
    SceneManager::LoadSceneNow(load.name);
    if (load.onLoaded) load.onLoaded();
  }
}

}  // namespace engine
