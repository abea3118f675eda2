/*
 * Binds the stored name, manual flag and limb entries of a pose.
 */
#include "toolkit/ragdoll/Pose.h"

namespace QuorvinExtra {

void Pose::Describe(engine::FieldList<Pose>& f) {
  f.Add("name", &Pose::name).Add("isManual", &Pose::isManual).Add("parts", &Pose::parts);
}

}  // namespace QuorvinExtra
