#pragma once
// Base of everything placed in a level (the map, jump devices, collectibles, decorations, the jump ring,
// the cheerleaders): it knows its level root and hears the level's life-cycle notifications.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelRoot;

class LevelObject : public engine::Component {
 public:
  /// The level root the object belongs to (set by the root and the map).
  engine::Ref<LevelRoot> levelRoot;

  /// Sets the root, then OnSpawned().
  void OnSpawnedInRoot(LevelRoot* root);

  /// The level has instantiated the object.
  virtual void OnSpawned() {}
  /// The level starts playing.
  virtual void StartPlaying() {}
  /// The level stops playing.
  virtual void StopPlaying() {}
  /// A new cheerleader entered the round.
  virtual void OnNewCheer() {}
};
