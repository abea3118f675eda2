// The whole first level, played headless by the shipped example script from the boot scene to the win
// screen: every frame of the real game (rig, ragdoll physics, contact rules, tweens, the null renderer;
// the UI laid out only for the taps and never meshed, as in a headless run).
// Reports how many times faster than real time the game runs ("x_realtime").

#include <chrono>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "app/PlayRecorder.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/app/HeadlessScript.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

void BM_FirstLevelFromBootToWin(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  std::vector<std::string> errors;
  auto script = engine::HeadlessScript::Load(std::string(BW_SOURCE_DIR) + "/examples/win-first-level.json", errors);
  if (!script) {
    state.SkipWithError("examples/win-first-level.json did not load");
    return;
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bw-bench-" + std::to_string(std::random_device{}()));
  double gameSeconds = 0, wallSeconds = 0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto engine = std::make_unique<engine::Engine>();
    // As a headless run: the canvases are laid out only for the taps, never meshed.
    engine->Service<engine::UiSystem>().SetKeepDrawList(false);
    engine->Service<engine::UiSystem>().SetLayoutEachFrame(false);
    engine->Service<engine::RenderSystem>().SetDrawFrames(false);
    engine::PlayerPrefs::Open(dir / "prefs.sqlite");
    GameAssets::Register();
    GameScene::Register();
    BootScene::Register();
    PlayRecorder recorder;
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    BootScene::StartRun();
    engine::ScriptRunner runner(*engine, *script);
    runner.Run();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += engine->time().time;

    state.PauseTiming();
    won = won && !recorder.levels().empty() && recorder.levels().front().result == "won";
    engine.reset();
    engine::PlayerPrefs::Close();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  if (!won) state.SkipWithError("the example script no longer wins the first level");
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_FirstLevelFromBootToWin)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
