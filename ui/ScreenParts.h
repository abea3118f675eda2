#pragma once
// Screens find their parts in their own layout by path, so the layout file stays the one place that
// names them and code never walks the tree by hand.

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace screen_parts {

/// Fills `part` with the T on the object at `path` below `owner` unless it is set already; logs a warning
/// naming the owner and the path when the layout has no such part (the screen then works without it).
template <class T>
void Find(engine::Component& owner, const char* path, engine::Ref<T>& part) {
  if (part) return;
  engine::Transform* t = owner.transform().Find(path);
  T* found = nullptr;
  if constexpr (std::is_same_v<T, engine::Transform>) {
    found = t;
  } else if constexpr (std::is_same_v<T, engine::GameObject>) {
    found = t ? &t->gameObject() : nullptr;
  } else if (t) {
    found = t->gameObject().template GetComponent<T>();
  }
  if (!found) {
    engine::Log::Warning("UI '" + owner.gameObject().name() + "': no part at \"" + path +
                         "\" in its layout; it is left out");
    return;
  }
  part = found;
}

}  // namespace screen_parts
