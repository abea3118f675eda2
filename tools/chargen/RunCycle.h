#pragma once
// The run: whole strides over the clip's length, the stance foot planted on the ground while the rig
// carries the root forward, the swing leg lifted knee-high, the arms pumping against the legs. The legs
// are solved with two-bone IK from a foot path, so the feet do not slide at the rig's speed.

#include "tools/chargen/CheerPose.h"

namespace chargen {

class RunCycle {
 public:
  /// Length of the run clip, seconds: 13/3, so that the rig's run (the clip minus a third of a second,
  /// played 1.25 times as fast) lasts exactly 3.2 s.
  static constexpr float kLength = 13.0f / 3.0f;
  /// Whole strides (left and right step) in the clip.
  static constexpr int kStrides = 6;
  /// How fast the rig carries the root, units per second of game time.
  static constexpr float kRootSpeed = 2.0f;
  /// Playback speed of the run state.
  static constexpr float kPlaybackSpeed = 1.25f;

  /// The pose at `clipTime` seconds into the clip (wrapped by the stride).
  static CheerPose PoseAt(float clipTime);

 private:
  // Height of the hip above its rest position at stride phase `phase` (0..1), metres.
  static float HipDrop(float phase);
  // The ankle relative to the hip-leg joint at a leg's own stride phase, sagittal plane (y, z).
  static engine::Vec3 AnkleFromHipJoint(float legPhase, float hipDrop);
  // Sets thigh, knee and foot turns that put the ankle at `target` (from the hip-leg joint).
  static void SolveLeg(CheerPose& pose, bool left, const engine::Vec3& target, bool swinging);
};

}  // namespace chargen
