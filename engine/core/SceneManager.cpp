/*
 * Maps scene names to builder functions held by the current engine and swaps the loaded scenes by
 * running one. A plain load is passed to the engine as a request, while an asynchronous one
 * installs an end-of-frame hook that waits for activation. LoadSceneNow does the swap itself:
 * create the new scene, announce it, unload the others, build, then report it loaded.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct SceneBuilders : EngineService {
  std::map<std::string, SceneManager::Builder> builders;
};

// The current engine's builders; none without an engine.
std::map<std::string, SceneManager::Builder>* Builders() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->Service<SceneBuilders>().builders : nullptr;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  auto* builders = Builders();
  if (!builders) {
    Log::Error("Scene '" + name + "' registered with no engine running; ignored");
    return;
  }
  (*builders)[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) {
  auto* builders = Builders();
  return builders && builders->count(name) > 0;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().world().activeScene(); }

void SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("Scene '" + name + "' is not registered; nothing loaded");
    return;
  }
  Engine::Current().RequestSceneLoad(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Exists(name)) {
    Log::Error("Scene '" + name + "' is not registered; nothing loaded");
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  // Wait at the end of each frame until activation is allowed, then load.
  Engine& engine = Engine::Current();
  // The callback must remove itself by id, but the id exists only once AddHook has returned; the
  // shared int carries it into the lambda.
  auto hook = std::make_shared<int>(0);
  *hook = engine.AddHook(FrameStage::EndOfFrame, [op, name, hook, &engine] {
    if (op->isDone) return;
    op->progress = 0.9f;
    if (!op->allowSceneActivation) return;
    engine.RemoveHook(*hook);
    LoadSceneNow(name);
    op->progress = 1;
    op->isDone = true;
  });
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto* builders = Builders();
  if (!builders || builders->count(name) == 0) {
    Log::Error("Scene '" + name + "' is not registered; nothing loaded");
    return false;
  }
  auto it = builders->find(name);
  World& world = Engine::Current().world();
  Scene& old = world.activeScene();
  Scene& scene = world.CreateScene(name);
  // Announced before the unloading below, so listeners still get the old scene with its objects in
  // place.
  world.activeSceneChanged.Invoke(old, scene);
  // Unload every other scene but the persistent one, oldest first.
  for (Scene* s : world.loadedScenes()) {
    if (s != &world.persistentScene() && s != &scene) world.UnloadScene(*s);
  }
  // Objects made by the builder stay asleep until EndConstruction, so their Awake calls see the
  // finished scene rather than a half-built one.
  world.BeginConstruction();
  it->second(scene);
  world.EndConstruction();
  world.sceneLoaded.Invoke(scene);
  return true;
}

}  // namespace engine
