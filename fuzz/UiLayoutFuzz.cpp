// A UI layout from hostile JSON, built with the game's screens and the engine's UI components, then
// destroyed.

#include <cstdint>

#include "boot/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/UiLayoutLoader.h"
#include "fuzz/FuzzSupport.h"

namespace {

engine::Engine* TheEngine() {
  // Made on the first input and reused by the rest, so registration happens once. It is never
  // deleted.
  static engine::Engine* engine = [] {
    auto* e = new engine::Engine();
    GameAssets::Register();
    engine::UiLayoutLoader::RegisterComponents();
    return e;
  }();
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::Engine& engine = *TheEngine();
  engine::LoadReport report;
  std::optional<nlohmann::json> doc = fuzz::ParseJson(data, size, report);
  if (!doc) return 0;
  engine.world().BeginConstruction();
  if (engine::GameObject* root = engine::UiLayoutLoader::Build(*doc, nullptr, "fuzz.json", report)) {
    engine::DestroyImmediate(root);
  }
  // Outside the if, so the construction begun above is ended even when Build returns null.
  engine.world().EndConstruction();
  // Destroyed objects are freed at the end of a frame; without one they would pile up from input
  // to input.
  engine.Frame(1.0 / 60.0);
  return 0;
}
