// What building a screen costs: the play scene's canvas (HUD, result cards, notices, win screens) from
// its parsed layout, as the scene does when it loads, and the popup canvas.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/UiLayoutLoader.h"
#include "toolkit/ui/ToolkitUiLayout.h"
#include "ui/GameScreens.h"

namespace {

nlohmann::json ReadLayout(const std::string& name) {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/assets/ui/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

void BuildLayout(benchmark::State& state, const std::string& name) {
  engine::Log::SetConsoleEcho(false);
  QuorvinExtra::ToolkitUiLayout::Register();
  GameScreens::Register();
  const nlohmann::json layout = ReadLayout(name);
  engine::Engine engine;
  size_t objects = 0;
  for (auto _ : state) {
    engine::GameObject* root = engine::UiLayoutLoader::Build(layout, nullptr, name);
    objects = engine.world().objectCount();
    engine::DestroyImmediate(root);
    engine.Frame(1.0 / 60);  // frees the destroyed objects
  }
  state.counters["objects"] = static_cast<double>(objects);
  engine::Log::SetConsoleEcho(true);
}

void BM_BuildGameScreens(benchmark::State& state) { BuildLayout(state, "GameScreens"); }
BENCHMARK(BM_BuildGameScreens);

void BM_BuildPopups(benchmark::State& state) { BuildLayout(state, "Popups"); }
BENCHMARK(BM_BuildPopups);

}  // namespace
