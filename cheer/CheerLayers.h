#pragma once
// The physics layers of the cheerleaders: the limbs of the one in play never collide with each other, the
// stacked members never with each other, and the two meet (a landing, a crash).

class CheerLayers {
 public:
  /// The current cheerleader's limbs.
  static constexpr int kCheer = 8;
  /// Limbs of cheerleaders standing in (or fallen from) the stack.
  static constexpr int kStacked = 9;

  /// Writes these rules into the physics layer matrix.
  static void Apply();
};
