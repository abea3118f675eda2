#pragma once
// Base of the scene singletons. Current returns the cached instance, or finds the first one: active
// objects first, then inactive children of the active scene's roots. A deriving class that overrides
// Awake or OnDestroy calls the base first. The cache belongs to the running engine, so a fresh Engine
// never sees an instance of the last one.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"

namespace QuorvinExtra {

template <class T>
class SingletonMono : public engine::Component {
 public:
  /// The instance, searched for and cached when none is cached; null when no T exists in the open scenes
  /// (or no engine runs).
  static T* Current() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return nullptr;
    engine::Ref<T>& cached = engine->Service<Cache>().current;
    // The cache is a checked handle: an instance destroyed without ever waking (so its OnDestroy never
    // cleared the cache) reads as absent and the search runs again, instead of handing out a dead object.
    if (T* alive = cached.Get()) return alive;
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
      for (engine::GameObject* root : engine::ActiveSceneRoots()) {
        if ((found = root->GetComponentInChildren<T>(true))) break;
      }
    }
    cached = found;
    return found;
  }

  void Awake() override {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Service<Cache>().current = static_cast<T*>(this);
  }
  void OnDestroy() override {
    engine::Engine* engine = engine::Engine::TryCurrent();
    Cache* cache = engine ? engine->FindService<Cache>() : nullptr;
    if (cache && cache->current.Get() == static_cast<T*>(this)) cache->current.Reset();
  }

 private:
  // One per singleton type and engine.
  struct Cache : engine::EngineService {
    engine::Ref<T> current;
  };
};

}  // namespace QuorvinExtra
