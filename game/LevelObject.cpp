/*
 * Stores the root before the spawn hook runs, so an OnSpawned override can already read levelRoot.
 */
#include "game/LevelObject.h"

#include "game/LevelRoot.h"

void LevelObject::OnSpawnedInRoot(LevelRoot* root) {
  levelRoot = root;
  OnSpawned();
}
