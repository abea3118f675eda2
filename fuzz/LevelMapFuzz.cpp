// A level file (a map template, or any template) from hostile JSON: built with every component type the
// game registers and the shipped templates to nest, handed to its LevelMap as the level would, checked as
// check-assets checks it, and destroyed.

#include <cstdint>

#include "boot/AssetChecks.h"
#include "boot/GameAssets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "fuzz/FuzzSupport.h"
#include "game/LevelMap.h"

namespace {

engine::Engine* TheEngine() {
  static engine::Engine* engine = [] {
    auto* e = new engine::Engine();
    GameAssets::Register();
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
  const engine::Template recipe = engine::Template::FromJson("FuzzMap", std::move(*doc), "fuzz.json");
  // Built unwoken, as check-assets builds: what a component does when it wakes is the game's, not the file's.
  engine.world().BeginConstruction();
  if (engine::GameObject* root = engine::Instantiate(recipe, nullptr, report)) {
    if (LevelMap* map = root->GetComponent<LevelMap>()) {
      map->RefreshObjects();
      map->OnSpawned();
      map->OnNewCheer();
      (void)map->FindProblem();
    }
    AssetChecks checks(report);
    checks.Template(recipe, *root);
    engine::DestroyImmediate(root);
  }
  engine.world().EndConstruction();
  // Destroyed objects give their memory back at the end of a frame.
  engine.Frame(1.0 / 60.0);
  return 0;
}
