#pragma once
// Values over a particle's life (t = 0 at birth .. 1 at death), keyed and interpolated linearly.

#include <vector>

#include "engine/math/Types.h"

namespace engine {

template <class T>
class FieldList;

/// Colour over life, multiplied into each particle's start colour. No keys: white.
struct ParticleGradient {
  struct Key {
    float time = 0;  // 0..1 of the life
    Color color = Color::White();

    /// Data keys: time, color.
    static void Describe(FieldList<Key>& f);
  };
  /// Keys in increasing time.
  std::vector<Key> keys;

  /// The colour at life fraction t (clamped to the first and last key).
  Color Evaluate(float t) const;
  /// A gradient from `start` to `end`.
  static ParticleGradient Between(const Color& start, const Color& end);
  /// Data key: keys.
  static void Describe(FieldList<ParticleGradient>& f);
};

/// A multiplier over life (size). No keys: 1.
struct ParticleCurve {
  struct Key {
    float time = 0;  // 0..1 of the life
    float value = 1;

    /// Data keys: time, value.
    static void Describe(FieldList<Key>& f);
  };
  /// Keys in increasing time.
  std::vector<Key> keys;

  /// The value at life fraction t (clamped to the first and last key).
  float Evaluate(float t) const;
  /// A curve from `start` to `end`.
  static ParticleCurve Between(float start, float end);
  /// Data key: keys.
  static void Describe(FieldList<ParticleCurve>& f);
};

}  // namespace engine
