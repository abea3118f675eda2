#pragma once
// One body pose of the cheerleader, written the way an animator thinks of it: each bone's turn away from
// her standing rest pose, in the bone's own upright frame (x her right, y up, z forward), plus how far the
// hip is moved. Keying a pose writes every bone's full local rotation (rest turn included), because a pose
// sampled from the clip sets every limb's local transform and a bone left out would keep a stale one.
//
// Signs in the bone frame: +x bends the spine, neck and head forward and the knees back; -x swings the
// thighs, arms and forearms forward; -z raises the left arm and shoulder sideways, +z the right ones.

#include <map>

#include "engine/anim/ClipBuilder.h"
#include "engine/math/Types.h"
#include "toolkit/ragdoll/PartName.h"

namespace chargen {

class CheerPose {
 public:
  /// Sets the turn of `part` (Euler degrees, applied z, x, y in the bone's rest frame).
  CheerPose& Turn(QuorvinExtra::PartName part, const engine::Vec3& eulerDegrees);
  /// Sets the turn of `part` as a rotation.
  CheerPose& Turn(QuorvinExtra::PartName part, const engine::Quat& rotation);
  /// Sets the turn of a left bone and the mirror image on its right twin (y and z negated).
  CheerPose& Both(QuorvinExtra::PartName left, QuorvinExtra::PartName right, const engine::Vec3& leftEulerDegrees);
  /// Moves the hip by `offset` (metres, body frame) from its rest position.
  CheerPose& MoveHip(const engine::Vec3& offset);

  /// The turn of `part` from rest (identity when not set).
  engine::Quat TurnOf(QuorvinExtra::PartName part) const;
  /// The full local rotation of `part` in this pose (rest turn included).
  engine::Quat LocalRotation(QuorvinExtra::PartName part) const;
  /// The hip's local position in this pose.
  engine::Vec3 HipPosition() const;

  /// Keys every bone's rotation and the hip's position at `time` seconds.
  void Key(engine::ClipBuilder& clip, float time) const;

  /// Upright, arms down: the rest pose.
  static CheerPose Stand();
  /// Stretched out, arms up along the body line, legs together, toes pointed: how she flies when released.
  static CheerPose Straight();
  /// A tight tuck: thighs to the chest, knees fully bent, arms round the shins, head down.
  static CheerPose Curl();
  /// Standing straight with the arms up in a V: how she stands on the stack.
  static CheerPose Success();

 private:
  std::map<QuorvinExtra::PartName, engine::Quat> turns_;
  engine::Vec3 hipOffset_{0};
};

}  // namespace chargen
