#pragma once
// The game-side identity of one character in a level: her status in the level and her medal. The motion
// (rig and ragdoll) and the contact rules that set these join with the cheerleader herself.

#include "engine/assets/FieldList.h"
#include "game/LevelObject.h"
#include "scoring/MedalType.h"

class Cheerleader : public LevelObject {
 public:
  /// Spawned standing in the stack from the start; left out of the medal tally.
  bool isFreeStack() const { return isFreeStack_; }
  /// Her medal: None until she is placed in the stack.
  MedalType medal() const { return medal_; }
  /// Her trip has started, or she was spawned stacked.
  bool hasBegun() const { return hasBegun_; }

  static void Describe(engine::FieldList<Cheerleader>&) {}

 private:
  bool isFreeStack_ = false;
  bool hasBegun_ = false;
  MedalType medal_ = MedalType::None;
};
