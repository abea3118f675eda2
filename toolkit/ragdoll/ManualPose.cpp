/*
 * Binds the stored field of a hand-authored pose asset.
 */
#include "toolkit/ragdoll/ManualPose.h"

namespace QuorvinExtra {

void ManualPose::Describe(engine::FieldList<ManualPose>& f) { f.Add("pose", &ManualPose::pose); }

}  // namespace QuorvinExtra
