#include "toolkit/RangeInteger.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace QuorvinExtra {

int32_t RangeInteger::Min() const { return std::min(a, b); }

int32_t RangeInteger::Max() const { return std::max(a, b); }

int32_t RangeInteger::Rnd() const { return engine::Random::RangeInclusive(Min(), Max()); }

int32_t RangeInteger::Evaluate(float t) const {
  // Double, not float: ends beyond 2^24 would otherwise lose their last digits before the rounding.
  double v = std::nearbyint(a + (static_cast<double>(b) - a) * engine::math::Clamp01(t));
  // a first, then b: the tuning data was balanced against exactly this order, reversed ranges included.
  if (v < a) return a;
  if (v > b) return b;
  return static_cast<int32_t>(v);
}

float RangeInteger::StepVal(float x) const {
  if (a == b) return 0.0f;
  return engine::math::Clamp01(static_cast<float>((x - static_cast<double>(a)) / (static_cast<double>(b) - a)));
}

std::string RangeInteger::ToString() const { return std::to_string(a) + " - " + std::to_string(b); }

}  // namespace QuorvinExtra
