#pragma once
// Reading start values and writing tweened values, per kind of tween.

namespace engine {

struct TweenCore;

class TweenValues {
 public:
  /// Reads the start value and works out the change to the end (called once, when the delay is over).
  static void ReadStart(TweenCore& c);
  /// Writes the value at progress `t` (0..1, before easing) of a loop, `loopsAdded` whole changes past the
  /// start (incremental loops).
  static void Apply(TweenCore& c, double loopsAdded, float t);
};

}  // namespace engine
