#pragma once
// Easing curves for tweens: the standard Penner formulas, with 1.70158 as the overshoot of the Back family.

#include <cstdint>
#include <functional>

namespace engine {

/// Shape of a tween's progress over its duration.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

/// A designer's curve: maps progress 0..1 to eased progress (0 at 0 and 1 at 1 for a curve that lands).
using EaseCurve = std::function<float(float)>;

/// The ease tweens get when none is set (sequences default to Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// How far InBack/OutBack swing past their ends.
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress of `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1, may leave [0, 1] in between (Back, Elastic).
float EvaluateEase(Ease ease, float t);

}  // namespace engine
