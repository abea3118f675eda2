/*
 * Moves a transform along a straight line by writing its local position each frame from a stored
 * start and a running clock. Refresh stores the start and zeroes the clock, DoAnim advances it,
 * and Revert writes the start back, so Refresh has to come first.
 */
#include "toolkit/anim/Mover.h"

#include <glm/glm.hpp>

#include "engine/math/MathUtil.h"
#include "toolkit/anim/AnimEnums.h"

namespace QuorvinExtra {

void Mover::Describe(engine::FieldList<Mover>& f) {
  f.Inherit<QuickAnimBase>()
      .Add("targetOffset", &Mover::targetOffset)
      .Add("timeMode", &Mover::timeMode)
      .Add("speedSpace", &Mover::speedSpace)
      .Add("speed", &Mover::speed)
      .Add("time", &Mover::time);
}

void Mover::Refresh() {
  start_ = trans().localPosition();
  t_ = 0;
}

void Mover::Revert() { trans().SetLocalPosition(start_); }

void Mover::DoAnim() {
  t_ += FrameTime();
  float f = 0;
  if (timeMode == TimeMode::TimeBased) {
    f = time > 0 ? engine::math::PingPong(t_, time) / time : 0;
  } else {
    engine::Transform& t = trans();
    const engine::Vec3 way =
        speedSpace == SpeedSpace::World && t.parent() ? t.parent()->TransformVector(targetOffset) : targetOffset;
    const float m = glm::length(way);
    // PingPong runs up to m and back, so f is the share of the way covered: at speed 4 over 2
    // units, 0.25 s gives 0.5, and 0.75 s gives 0.5 again on the return. A zero offset would
    // divide by zero.
    f = m > 0 ? engine::math::PingPong(t_ * speed, m) / m : 0;
  }
  trans().SetLocalPosition(start_ + targetOffset * easeCurve.Evaluate(f));
}

engine::Vec3 Mover::TargetWorldPos() const {
  // trans() is not const, so its choice of transform is repeated here.
  const engine::Transform& t = target ? *target : transform();
  const engine::Vec3 local = start_ + targetOffset;
  return t.parent() ? t.parent()->TransformPoint(local) : local;
}

void Mover::SetTargetWorldPos(const engine::Vec3& world) {
  engine::Transform& t = trans();
  const engine::Vec3 local = t.parent() ? t.parent()->InverseTransformPoint(world) : world;
  // Measured from the present position, not from start_; a Refresh at this position makes the two
  // agree.
  targetOffset = local - t.localPosition();
}

}  // namespace QuorvinExtra
