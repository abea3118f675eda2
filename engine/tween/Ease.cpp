/*
 * Turns linear tween progress into eased progress, one closed formula per curve. The ends are
 * settled before the switch, so the formulas see t strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal steepness. The first reaches 1 at t = 1 / 2.75, and the others dip to
// 0.75, 0.9375 and 0.984375. At t = 0.5 the second gives about 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// A NaN progress fails the t > 0 test and yields 0.
float EvaluateEase(Ease ease, float t) {
  // Pinning the ends keeps "complete" exact whatever rounding the formula has at 1.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2 * t * t;
      // Meets the first half at 0.5; t = 0.75 gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
      return -0.5f * ((2 * t - 1) * (2 * t - 3) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * (u * u * u + 2);
    }
    // Negative until t passes about 0.63; t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      const float s = kBackOvershoot * 1.525f;
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutElastic: {
      const float period = 0.3f;
      // A quarter period of shift makes the sine -1 at t = 0, so the curve starts from 0.
      const float shift = period / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * kPi) / period) + 1;
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  // Reached for a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace engine
