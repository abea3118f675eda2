#pragma once
// A hand-authored pose kept as its own data asset (assets/data/<Name>.json), listed by a pose library.

#include "engine/assets/DataAsset.h"
#include "toolkit/ragdoll/Pose.h"

namespace QuorvinExtra {

class ManualPose : public engine::DataAsset<ManualPose> {
 public:
  /// The pose; its author sets isManual so its localRot are used as joint targets directly.
  Pose pose;

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<ManualPose>& f);
};

}  // namespace QuorvinExtra
