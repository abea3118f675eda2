/*
 * Rebuilds the rotation each frame from the angles Refresh captured, so offsets do not pile up in
 * it.
 */
#include "toolkit/anim/Tilter.h"

#include <glm/glm.hpp>

namespace QuorvinExtra {

void Tilter::Describe(engine::FieldList<Tilter>& f) {
  f.Inherit<QuickAnimBase>().Add("axis", &Tilter::axis).Add("range", &Tilter::range).Add("speed", &Tilter::speed);
}

void Tilter::Refresh() {
  start_ = trans().localEulerAngles();
  t_ = 0;
}

void Tilter::DoAnim() {
  // At speed 30, three seconds give 90 degrees of phase, the full range.
  trans().SetLocalEulerAngles(start_ + axis * (range * std::sin(glm::radians(t_ * speed))));
  t_ += FrameTime();
}

}  // namespace QuorvinExtra
