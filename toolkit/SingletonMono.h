#pragma once
// Base of the scene singletons. Current returns the cached instance, or finds the first one: active
// objects first, then inactive children of the active scene's roots. A deriving class that overrides
// Awake or OnDestroy calls the base first.

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"

namespace QuorvinExtra {

template <class T>
class SingletonMono : public engine::Component {
 public:
  /// The instance, searched for and cached when none is cached; null when no T exists in the open scenes.
  static T* Current() {
    // The cache is a checked handle: an instance destroyed without ever waking (so its OnDestroy never
    // cleared the cache) reads as absent and the search runs again, instead of handing out a dead object.
    if (T* cached = current_.Get()) return cached;
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
      for (engine::GameObject* root : engine::ActiveSceneRoots()) {
        if ((found = root->GetComponentInChildren<T>(true))) break;
      }
    }
    current_ = found;
    return found;
  }

  void Awake() override { current_ = static_cast<T*>(this); }
  void OnDestroy() override {
    if (current_.Get() == static_cast<T*>(this)) current_.Reset();
  }

 private:
  static inline engine::Ref<T> current_;
};

}  // namespace QuorvinExtra
