// Cost of the engine's per-frame machinery: component updates and routine resumes.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

struct Ticker : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// One frame with N updating components; the time per iteration divided by N is the cost per Update.
void BM_ComponentUpdate(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine e;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
  e.time().fixedDeltaTime = 1e9;  // no fixed steps: measure the Update pass
  e.Frame(1.0 / 60);
  for (auto _ : state) e.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComponentUpdate)->Arg(10000);

engine::Routine Spin() {
  for (;;) co_await engine::Wait::NextFrame();
}

struct Host : engine::Component {};

// One frame with N routines each resuming once.
void BM_RoutineResume(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine e;
  const int n = static_cast<int>(state.range(0));
  auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
  for (int i = 0; i < n; ++i) host->StartRoutine(Spin());
  e.time().fixedDeltaTime = 1e9;
  e.Frame(1.0 / 60);
  for (auto _ : state) e.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

}  // namespace
