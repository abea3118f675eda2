/*
 * Binds one limb entry's stored fields; its two rotation forms are bound separately, neither
 * derived here.
 */
#include "toolkit/ragdoll/PosePart.h"

namespace QuorvinExtra {

void PosePart::Describe(engine::FieldList<PosePart>& f) {
  f.Add("part", &PosePart::part)
      .Add("localPos", &PosePart::localPos)
      .Add("localEul", &PosePart::localEul)
      .Add("localRot", &PosePart::localRot);
}

}  // namespace QuorvinExtra
