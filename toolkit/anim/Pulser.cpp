#include "toolkit/anim/Pulser.h"

#include "engine/math/MathUtil.h"

namespace QuorvinExtra {

void Pulser::Describe(engine::FieldList<Pulser>& f) {
  f.Inherit<QuickAnimBase>().Add("scale", &Pulser::scale).Add("time", &Pulser::time);
}

void Pulser::Refresh() {
  start_ = trans().localScale();
  t_ = 0;
}

void Pulser::Revert() { trans().SetLocalScale(start_); }

void Pulser::DoAnim() {
  // The curve is read at the raw ping-pong value, in [0, time / 2], as designers tuned it.
  const float k = easeCurve.Evaluate(engine::math::PingPong(t_, time * 0.5f));
  trans().SetLocalScale(engine::math::Lerp(start_, start_ + scale, k));
  t_ += FrameTime();
}

}  // namespace QuorvinExtra
