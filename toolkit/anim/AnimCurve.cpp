/*
 * Evaluates a piecewise linear curve by scanning its keys in order, and names its fields for data.
 */
#include "toolkit/anim/AnimCurve.h"

namespace QuorvinExtra {

void AnimCurve::Key::Describe(engine::FieldList<Key>& f) { f.Add("time", &Key::time).Add("value", &Key::value); }

void AnimCurve::Describe(engine::FieldList<AnimCurve>& f) { f.Add("keys", &AnimCurve::keys); }

float AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      // Here t lies past a.time, so the fraction is above 0 and at most 1: between keys (0, 0) and
      // (2, 10), t = 0.5 gives 2.5.
      return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
  }
  return keys.back().value;
}

}  // namespace QuorvinExtra
