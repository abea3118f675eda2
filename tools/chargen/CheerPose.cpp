/*
 * Keeps a pose as a sparse map of turns away from rest plus one hip offset, and expands it to full
 * local transforms only when asked. The chained setters fill the map, and a bone set twice keeps
 * the last turn. Key then walks the limb table rather than the map, so a bone without an entry is
 * written at rest instead of being skipped. The ready-made poses are built through the same
 * setters.
 */
#include "tools/chargen/CheerPose.h"

#include "engine/math/MathUtil.h"
#include "tools/chargen/CheerleaderLayout.h"

namespace chargen {

using P = QuorvinExtra::PartName;
using engine::Quat;
using engine::Vec3;

CheerPose& CheerPose::Turn(P part, const Vec3& eulerDegrees) {
  turns_[part] = engine::math::FromEuler(eulerDegrees);
  return *this;
}

CheerPose& CheerPose::Turn(P part, const Quat& rotation) {
  turns_[part] = glm::normalize(rotation);
  return *this;
}

CheerPose& CheerPose::Both(P left, P right, const Vec3& leftEulerDegrees) {
  Turn(left, leftEulerDegrees);
  // Mirroring across the body's middle plane keeps the x turn and flips y and z: {0, 0, -22} on
  // the left becomes {0, 0, 22} on the right.
  return Turn(right, Vec3(leftEulerDegrees.x, -leftEulerDegrees.y, -leftEulerDegrees.z));
}

CheerPose& CheerPose::MoveHip(const Vec3& offset) {
  hipOffset_ = offset;
  return *this;
}

Quat CheerPose::TurnOf(P part) const {
  const auto it = turns_.find(part);
  return it == turns_.end() ? Quat(1, 0, 0, 0) : it->second;
}

Quat CheerPose::LocalRotation(P part) const {
  const Quat rest = CheerleaderLayout::RestLocalRotation(part);
  // The hip's rest turn is not upright, so its turn is applied in the root's (upright) frame instead.
  if (part == P::Hip) return glm::normalize(TurnOf(part) * rest);
  // The turn goes on the right so that it acts in the bone's own frame. For the Spine, rest undoes
  // the hip's quarter turn, so with an unturned hip its world rotation is simply the turn.
  return glm::normalize(rest * TurnOf(part));
}

Vec3 CheerPose::HipPosition() const { return CheerleaderLayout::RestLocalPosition(P::Hip) + hipOffset_; }

void CheerPose::Key(engine::ClipBuilder& clip, float time) const {
  for (const LimbLayout& l : CheerleaderLayout::Limbs()) {
    const std::string path = CheerleaderLayout::PathOf(l.part);
    clip.AddRotationKey(path, time, LocalRotation(l.part));
    if (l.part == P::Hip) clip.AddPositionKey(path, time, HipPosition());
  }
}

CheerPose CheerPose::Stand() { return CheerPose(); }

CheerPose CheerPose::Straight() {
  // Shoulder and arm add up to 184 degrees; 22 and 162 each stay 8 degrees inside their twist
  // limits of 30 and 170.
  CheerPose p;
  // The shoulders take 22 degrees of the half turn, so the arm joints stay clear of their twist limit.
  p.Both(P::LeftShoulder, P::RightShoulder, {0, 0, -22})
      .Both(P::LeftArm, P::RightArm, {0, 0, -162})
      .Both(P::LeftUpLeg, P::RightUpLeg, {0, 0, 4})
      .Both(P::LeftFoot, P::RightFoot, {35, 0, 0})
      .Turn(P::Head, {-5, 0, 0});
  return p;
}

CheerPose CheerPose::Curl() {
  CheerPose p;
  p.Turn(P::Spine, {25, 0, 0})
      .Turn(P::Spine1, {25, 0, 0})
      .Turn(P::Spine2, {20, 0, 0})
      .Turn(P::Neck, {25, 0, 0})
      .Turn(P::Head, {35, 0, 0})
      .Both(P::LeftUpLeg, P::RightUpLeg, {-115, 0, -4})
      .Both(P::LeftLeg, P::RightLeg, {140, 0, 0})
      .Both(P::LeftFoot, P::RightFoot, {30, 0, 0})
      .Both(P::LeftShoulder, P::RightShoulder, {0, 0, 5})
      .Both(P::LeftArm, P::RightArm, {-70, 0, -8})
      .Both(P::LeftForeArm, P::RightForeArm, {-110, 0, 0})
      .Both(P::LeftHand, P::RightHand, {-20, 0, 0});
  return p;
}

CheerPose CheerPose::Success() {
  CheerPose p;
  p.Both(P::LeftShoulder, P::RightShoulder, {0, 0, -15})
      .Both(P::LeftArm, P::RightArm, {0, 0, -130})
      .Both(P::LeftHand, P::RightHand, {0, 0, 10})
      .Turn(P::Head, {-8, 0, 0});
  return p;
}

}  // namespace chargen
