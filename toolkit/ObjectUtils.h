#pragma once
// Bounds merging and scene searches over object trees.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace QuorvinExtra {

class ObjectUtils {
 public:
  /// Smallest box around the bounds of every T on `object` and below (inactive ones when asked), in
  /// hierarchy order; an empty box at the origin when there is none.
  template <class T>
  static engine::Bounds GetBounds(const engine::GameObject* object, bool includeInactive,
                                  const std::function<engine::Bounds(T&)>& getBounds) {
    return GetBounds<T>(includeInactive, getBounds, {object});
  }
  /// The same over several objects, merged in the order given; missing objects are skipped.
  template <class T>
  static engine::Bounds GetBounds(bool includeInactive, const std::function<engine::Bounds(T&)>& getBounds,
                                  std::initializer_list<const engine::GameObject*> objects) {
    engine::Bounds out;
    bool any = false;
    for (const engine::GameObject* g : objects) {
      if (!g) continue;
      for (T* c : g->GetComponentsInChildren<T>(includeInactive)) {
        engine::Bounds b = getBounds(*c);
        if (any) {
          out.Encapsulate(b);
        } else {
          out = b;
          any = true;
        }
      }
    }
    return out;
  }

  /// The merged world bounds of the colliders on `object` and below.
  static engine::Bounds GetColliderBounds(const engine::GameObject* object, bool includeInactive = false) {
    return GetBounds<engine::Collider>(object, includeInactive, [](engine::Collider& c) { return c.bounds(); });
  }

  /// The merged world bounds of the mesh renderers on `object` and below.
  static engine::Bounds GetRendererBounds(const engine::GameObject* object, bool includeInactive = false) {
    return GetBounds<engine::MeshRenderer>(object, includeInactive,
                                           [](engine::MeshRenderer& r) { return r.worldBounds(); });
  }

  /// Over the active scene's roots in order: the first T on a root or below, inactive ones included.
  template <class T>
  static T* GetSceneObjectOfType() {
    for (engine::GameObject* root : engine::ActiveSceneRoots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  }
  /// Every such T, root by root.
  template <class T>
  static std::vector<T*> GetSceneObjectsOfType() {
    std::vector<T*> out;
    for (engine::GameObject* root : engine::ActiveSceneRoots()) {
      for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
    }
    return out;
  }
};

}  // namespace QuorvinExtra
