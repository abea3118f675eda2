// Cost of the tween update per active tween, with the pool warm: a scene full of UI fades, counters and
// moving props. "per_tween" is the time one tween costs in one update; "allocs" counts heap allocations per
// update, which must stay at zero once the pool is warm.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

std::atomic<size_t> gAllocations{0};

}  // namespace

// Counting every allocation of the process is enough: the timed loops only run tween updates. Kept out of
// line so the compiler does not pair an inlined malloc with a free it cannot see.
[[gnu::noinline]] void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::UpdateType;

constexpr float kFrame = 1.0f / 60.0f;

void Report(benchmark::State& state, int tweens, size_t allocationsBefore) {
  state.counters["per_tween"] = benchmark::Counter(
      static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - allocationsBefore),
                                                benchmark::Counter::kAvgIterations);
}

// Endless yoyo loops keep every tween alive for the whole run.
void BM_FloatTweens(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 100))
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Manual);
  }
  engine::TweenManager& m = engine::TweenManager::Current();
  m.ManualUpdate(kFrame, kFrame);  // starts them all (reads start values)
  size_t before = gAllocations.load();
  for (auto _ : state) {
    m.ManualUpdate(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, n, before);
}
BENCHMARK(BM_FloatTweens)->Arg(10000);

void BM_PositionTweens(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* g = engine::GameObject::Create("prop");
    Tweens::Move(g->transform(), engine::Vec3(1, 2, 3), 0.5f + 0.001f * static_cast<float>(i % 100))
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Manual);
  }
  engine::TweenManager& m = engine::TweenManager::Current();
  m.ManualUpdate(kFrame, kFrame);
  size_t before = gAllocations.load();
  for (auto _ : state) m.ManualUpdate(kFrame, kFrame);
  Report(state, n, before);
}
BENCHMARK(BM_PositionTweens)->Arg(10000);

// Euler rotations are the dearest common kind (three angle-axis products per update).
void BM_RotationTweens(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* g = engine::GameObject::Create("spinner");
    Tweens::LocalRotate(g->transform(), engine::Vec3(0, 0, 360), 1.0f, engine::RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Manual);
  }
  engine::TweenManager& m = engine::TweenManager::Current();
  m.ManualUpdate(kFrame, kFrame);
  size_t before = gAllocations.load();
  for (auto _ : state) m.ManualUpdate(kFrame, kFrame);
  Report(state, n, before);
}
BENCHMARK(BM_RotationTweens)->Arg(10000);

// The same float tweens driven by whole engine frames (hooks, an empty world) instead of ManualUpdate.
void BM_FloatTweensInFrames(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  }
  e.Frame(kFrame);
  size_t before = gAllocations.load();
  for (auto _ : state) e.Frame(kFrame);
  Report(state, n, before);
}
BENCHMARK(BM_FloatTweensInFrames)->Arg(10000);

// The camera-follow pattern: every frame kill the previous pair by id and start a new move and rotation,
// among 10,000 other running tweens (the kill scans every active tween).
void BM_ReplaceByIdAmongMany(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Manual);
  }
  engine::GameObject* cam = engine::GameObject::Create("camera");
  int owner = 0;
  engine::TweenManager& m = engine::TweenManager::Current();
  for (auto _ : state) {
    Tweens::Kill({&owner, "follow"});
    Tweens::Move(cam->transform(), engine::Vec3(1, 2, 3), 0.25f)
        .SetId({&owner, "follow"})
        .SetUpdate(UpdateType::Manual);
    Tweens::Rotate(cam->transform(), engine::Vec3(10, 20, 0), 0.3f)
        .SetId({&owner, "follow"})
        .SetUpdate(UpdateType::Manual);
    m.ManualUpdate(kFrame, kFrame);
  }
}
BENCHMARK(BM_ReplaceByIdAmongMany)->Arg(10000);

}  // namespace
