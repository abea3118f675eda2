#pragma once
// Base of what a cheerleader collects by touching it (coins, chests): available after spawning and after
// every respawn, eaten from OnEaten until the next respawn. The game controller pays for it, then calls
// OnEaten; each kind shows its own look in the two behaviours.

#include "game/LevelObject.h"

class EdibleObject : public LevelObject {
 public:
  /// True from the moment it was eaten until it is respawned.
  bool IsEaten() const { return isEaten_; }

  /// The level spawned it: available again.
  void OnSpawned() override;
  /// Available again (every new cheerleader finds it in place).
  void Respawn();
  /// Eaten: after the reward was paid.
  void OnEaten();

 protected:
  /// Shows the object as available.
  virtual void OnRespawnBehavior() = 0;
  /// Shows the object as eaten.
  virtual void OnEatenBehavior() = 0;

 private:
  bool isEaten_ = false;
};
