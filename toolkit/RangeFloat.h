#pragma once
// A designer-entered pair of float ends. The ends keep the order they were typed in: Evaluate runs from a to
// b even when a > b, while Min/Max/Rnd see the range as a set.

#include <string>

#include "engine/assets/FieldList.h"

namespace QuorvinExtra {

/// Inclusive float range with unordered ends, as stored in data assets.
struct RangeFloat {
  float a = 0.0f;  ///< first end as entered
  float b = 0.0f;  ///< second end as entered; may be smaller than a

  constexpr RangeFloat() = default;
  constexpr RangeFloat(float a_, float b_) : a(a_), b(b_) {}

  friend constexpr bool operator==(const RangeFloat&, const RangeFloat&) = default;

  /// Data files store the two ends as "a" and "b".
  static void Describe(engine::FieldList<RangeFloat>& f) { f.Add("a", &RangeFloat::a).Add("b", &RangeFloat::b); }

  /// The smaller end.
  float Min() const;
  /// The larger end.
  float Max() const;
  /// A uniform random value in [Min, Max], both ends included (engine::Random).
  float Rnd() const;
  /// a + (b - a) * t with t clamped to [0, 1]: Evaluate(0) is a, Evaluate(1) is b.
  float Evaluate(float t) const;
  /// The inverse of Evaluate: (x - a) / (b - a) clamped to [0, 1]; 0 when a == b.
  float StepVal(float x) const;
  /// "a - b" with each end in fixed notation with `decimals` digits after the point (clamped to [0, 60]).
  std::string ToString(int decimals = 2) const;
};

}  // namespace QuorvinExtra
