#pragma once
// The pure rules of the cheerleader's play, apart from any object: the arc height of a launch, the turns a
// frame adds to the flip count, and the landing judgement on the stack.

#include "toolkit/ragdoll/PartName.h"

class CheerRigConfig;

struct CheerRules {
  /// The arc height rule: 5 on the first level; else base + per-flip height for the whole flips made,
  /// times 1.3 on the third launch and 1.4 from the fourth (`flipJumped` launches made so far).
  static float FlipJumpHeight(int levelIndex, float flips, int flipJumped, const CheerRigConfig& config);
  /// Turns (0..0.5) a frame adds to the flip count when the hip's Euler z goes from `lastZ` to `z` (degrees,
  /// any range): the change is folded into [-180, 180) so that crossing 0/360 reads as the small step it
  /// is, and only forward turning (z decreasing) counts.
  static float FlipTurn(float lastZ, float z);
  /// The landing judgement of normal levels: the facing angle (degrees, positive leaning forward) within the
  /// level's window (a curled body may lean back 15 degrees more) and, after the first level, legs only.
  /// Bonus levels accept everything.
  static bool AcceptsLanding(int levelIndex, bool bonus, float angle, float curlRatio, QuorvinExtra::PartType group);
};
