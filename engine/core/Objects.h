#pragma once
// Engine-wide object operations: destruction, persistence across scene loads, and searches by type.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

/// Destroys an object or component at the end of the frame (or after a delay of game time).
inline void Destroy(Object* object, float delaySeconds = 0) { Engine::Current().world().Destroy(object, delaySeconds); }
/// Destroys at once (handles test false from now on).
inline void DestroyImmediate(Object* object) { Engine::Current().world().DestroyImmediate(object); }
/// Keeps a root object (and its subtree) alive across scene loads.
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().world().DontDestroyOnLoad(object); }

namespace detail {
template <class T, class Fn>
bool VisitScenes(bool includeInactive, Fn&& fn) {
  if (!Engine::Current().hasWorld()) return false;
  for (Scene* s : Engine::Current().world().loadedScenes()) {
    for (GameObject* root : s->GetRootGameObjects()) {
      for (T* c : root->GetComponentsInChildren<T>(includeInactive)) {
        if (fn(c)) return true;
      }
    }
  }
  return false;
}
}  // namespace detail

/// Root objects of the active scene, in order.
inline const std::vector<GameObject*>& ActiveSceneRoots() {
  static const std::vector<GameObject*> kNone;
  if (!Engine::Current().hasWorld()) return kNone;
  return Engine::Current().world().activeScene().GetRootGameObjects();
}

/// The first T on an active object (any object when includeInactive) over the loaded scenes, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::VisitScenes<T>(includeInactive, [&](T* c) {
    found = c;
    return true;
  });
  return found;
}

/// Every T on active objects (all objects when includeInactive) over the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::VisitScenes<T>(includeInactive, [&](T* c) {
    out.push_back(c);
    return false;
  });
  return out;
}

}  // namespace engine
