#pragma once
// A designer's curve: keys of (time, value) joined by straight lines, flat past the first and last key.
// The default runs straight from (0, 0) to (1, 1).

#include <vector>

#include "engine/assets/FieldList.h"

namespace QuorvinExtra {

struct AnimCurve {
  struct Key {
    float time = 0;
    float value = 0;
    /// Data keys: time, value.
    static void Describe(engine::FieldList<Key>& f);
  };
  /// Keys in increasing time.
  std::vector<Key> keys{{0, 0}, {1, 1}};

  /// The value at `t`; 0 without keys.
  float Evaluate(float t) const;
  /// Data key: keys.
  static void Describe(engine::FieldList<AnimCurve>& f);
};

}  // namespace QuorvinExtra
