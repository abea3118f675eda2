/*
 * Sets the eaten flag before each behaviour hook, so overrides see the new state.
 */
#include "objects/EdibleObject.h"

void EdibleObject::OnSpawned() {
  LevelObject::OnSpawned();
  isEaten_ = false;
  OnRespawnBehavior();
}

void EdibleObject::Respawn() {
  isEaten_ = false;
  OnRespawnBehavior();
}

void EdibleObject::OnEaten() {
  isEaten_ = true;
  OnEatenBehavior();
}
