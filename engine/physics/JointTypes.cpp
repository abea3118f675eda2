/*
 * Binds the string keys of the joint settings to their struct members, so a FieldList can reach
 * each float by name.
 */
#include "engine/physics/JointTypes.h"

#include "engine/assets/FieldList.h"

namespace engine {

void JointDrive::Describe(FieldList<JointDrive>& f) {
  f.Add("positionSpring", &JointDrive::positionSpring)
      .Add("positionDamper", &JointDrive::positionDamper)
      .Add("maximumForce", &JointDrive::maximumForce);
}

void SoftJointLimit::Describe(FieldList<SoftJointLimit>& f) { f.Add("limit", &SoftJointLimit::limit); }

}  // namespace engine
