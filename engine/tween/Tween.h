#pragma once
// Handle to one tween (or to a sequence, seen as a plain tween). Cheap to copy and safe to keep across frames.

#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween : public TweenHandle<Tween> {
 public:
  /// Refers to nothing (inert).
  Tween() = default;
  /// Wraps a pool key (the tween module makes these).
  explicit Tween(TweenKey key) : TweenHandle<Tween>(key) {}
};

}  // namespace engine
