/*
 * Resolves a part's owning cheerleader through a cached handle, searching the ancestors again
 * whenever that handle comes back empty.
 */
#include "cheer/CheerSub.h"

#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"

Cheerleader* CheerSub::cheer() const { return FindCheer(*this, _cheer); }

Cheerleader* CheerSub::FindCheer(const engine::Component& part, engine::Ref<Cheerleader>& cache) {
  if (Cheerleader* c = cache.Get()) return c;
  cache = part.gameObject().GetComponentInParent<Cheerleader>(true);
  return cache.Get();
}
