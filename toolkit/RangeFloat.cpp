#include "toolkit/RangeFloat.h"

#include <algorithm>
#include <charconv>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace QuorvinExtra {
namespace {

constexpr int kMaxDecimals = 60;

// std::to_chars rather than printf: it ignores the C locale, so a German desktop still writes "0.50".
std::string FormatFixed(float value, int decimals) {
  char buffer[128];  // sign + 39 integer digits of FLT_MAX + point + kMaxDecimals
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "?";
  return std::string(buffer, end);
}

}  // namespace

float RangeFloat::Min() const { return std::min(a, b); }

float RangeFloat::Max() const { return std::max(a, b); }

float RangeFloat::Rnd() const { return engine::Random::Range(Min(), Max()); }

float RangeFloat::Evaluate(float t) const { return engine::math::Lerp(a, b, t); }

float RangeFloat::StepVal(float x) const {
  if (a == b) return 0.0f;
  return engine::math::Clamp01((x - a) / (b - a));
}

std::string RangeFloat::ToString(int decimals) const {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  return FormatFixed(a, decimals) + " - " + FormatFixed(b, decimals);
}

}  // namespace QuorvinExtra
