#pragma once
// A cache of loaded assets that belongs to the running engine, so a fresh Engine starts from empty caches
// and nothing one engine loaded or installed is seen by the next. Loading without an engine (a tool that
// only reads data, or sets data up for the many engines it runs) uses one cache for the process.
//
//   auto& clips = engine::AssetCache<ClipMap>::Current().items;

#include "engine/core/Engine.h"

namespace engine {

template <class Items>
class AssetCache : public EngineService {
 public:
  /// What is cached.
  Items items;

  /// The current engine's cache (made on first use), or the process's when no engine runs.
  static AssetCache& Current() {
    if (Engine* engine = Engine::TryCurrent()) return engine->Service<AssetCache>();
    return Process();
  }
  /// The cache of the process: what was loaded or installed while no engine ran.
  static AssetCache& Process() {
    static AssetCache detached;
    return detached;
  }
};

}  // namespace engine
