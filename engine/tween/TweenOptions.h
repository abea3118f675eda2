#pragma once
// Small option enums shared by every tween and sequence.

#include <cstdint>

namespace engine {

/// What a tween does at the end of each loop but the last.
enum class LoopType : uint8_t {
  Restart,      // jump back to the start values
  Yoyo,         // play backwards, then forwards again
  Incremental,  // carry on from the end: every loop adds the tween's change once more
};

/// When a tween advances.
enum class UpdateType : uint8_t {
  Normal,  // every frame, after routines (FrameStage::Tweens)
  Late,    // every frame, after LateUpdate (FrameStage::LateTweens)
  Fixed,   // every fixed step, after the physics step (FrameStage::FixedTweens), by the fixed step
  Manual,  // only through TweenManager::ManualUpdate
};

/// How a rotation tween given as Euler angles gets to its end.
enum class RotateMode : uint8_t {
  Fast,           // each Euler angle the short way round (at most 180 degrees per axis): never more than a full turn
  FastBeyond360,  // the Euler angles as written: an end of (0, 0, 360) turns one full turn
};

}  // namespace engine
