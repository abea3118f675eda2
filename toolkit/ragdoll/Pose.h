#pragma once
// A named set of limb transforms: sampled from a clip, or written by hand. Poses are shared by every doll
// using the same pose library and never change once made.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "toolkit/ragdoll/PosePart.h"

namespace QuorvinExtra {

struct Pose {
  /// The name callers ask for (exact, case-sensitive).
  std::string name;
  /// True for hand-authored poses: their localRot is used as the joint target as it stands.
  bool isManual = false;
  /// The limbs, in hierarchy order for sampled poses.
  std::vector<PosePart> parts;

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<Pose>& f);
};

}  // namespace QuorvinExtra
