#pragma once
// One limb's local transform in a pose.

#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "toolkit/ragdoll/PartName.h"

namespace QuorvinExtra {

struct PosePart {
  /// The bone this entry poses.
  PartName part = PartName::None;
  /// Local position.
  engine::Vec3 localPos{0};
  /// Local Euler angles, degrees (applied z, x, y).
  engine::Vec3 localEul{0};
  /// The same local rotation as a quaternion (what joint targets are computed from).
  engine::Quat localRot{1, 0, 0, 0};

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<PosePart>& f);
};

}  // namespace QuorvinExtra
