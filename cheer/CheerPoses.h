#pragma once
// The rig outside its run and flight: landing on the stack, standing there from the start, collapsing
// after a crash, the win animations and the debug shortcut onto the stack. Owned by the rig
// (`CheerRig::poses()`).

#include "engine/math/Types.h"

class CheerRig;

class CheerPoses {
 public:
  explicit CheerPoses(CheerRig& rig) : rig_(rig) {}
  CheerPoses(const CheerPoses&) = delete;
  CheerPoses& operator=(const CheerPoses&) = delete;

  /// Lands on the stack at `position` (world).
  void DoStack(const engine::Vec3& position);
  /// Starts as an already stacked cheerleader.
  void DoPrestacked();
  /// Collapses, at once or after `delay` seconds.
  void DoStackCrash(float delay);
  /// Win animations over `time` seconds.
  void DoWinAnimA(float time);
  void DoWinAnimB(float time);
  /// Debug shortcut: stacks her at once at `position` with `overrideFlips` flips.
  void DebugStack(int overrideFlips, const engine::Vec3& position);

 private:
  void PlayWinAnim(const char* state, float time);

  CheerRig& rig_;
};
