#pragma once
// A designer-entered pair of integer ends, unordered like RangeFloat.

#include <cstdint>
#include <string>

#include "engine/assets/FieldList.h"

namespace QuorvinExtra {

/// Inclusive integer range with unordered ends, as stored in data assets.
struct RangeInteger {
  int32_t a = 0;  ///< first end as entered
  int32_t b = 0;  ///< second end as entered; may be smaller than a

  constexpr RangeInteger() = default;
  constexpr RangeInteger(int32_t a_, int32_t b_) : a(a_), b(b_) {}

  friend constexpr bool operator==(const RangeInteger&, const RangeInteger&) = default;

  /// Data files store the two ends as "a" and "b".
  static void Describe(engine::FieldList<RangeInteger>& f) { f.Add("a", &RangeInteger::a).Add("b", &RangeInteger::b); }

  /// The smaller end.
  int32_t Min() const;
  /// The larger end.
  int32_t Max() const;
  /// A uniform random integer from Min to Max, both included (engine::Random).
  int32_t Rnd() const;
  /// The value between a and b at t (clamped to [0, 1]) rounded half to even, then clamped one-sidedly:
  /// below a gives a, otherwise above b gives b. So with a > b it gives b at t = 0 and a for any t > 0.
  int32_t Evaluate(float t) const;
  /// (x - a) / (b - a) clamped to [0, 1]; 0 when a == b.
  float StepVal(float x) const;
  /// "a - b".
  std::string ToString() const;
};

}  // namespace QuorvinExtra
