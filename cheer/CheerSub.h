#pragma once
// Base of the components that make up one cheerleader: each finds its cheerleader (on its own object or
// an ancestor) once and keeps a checked handle to her.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Cheerleader;

class CheerSub : public engine::Component {
 public:
  /// The cheerleader this part belongs to; null when there is none above it.
  Cheerleader* cheer() const;
  /// The cheerleader on `part`'s object or an ancestor, served from `cache` once found.
  static Cheerleader* FindCheer(const engine::Component& part, engine::Ref<Cheerleader>& cache);

 private:
  mutable engine::Ref<Cheerleader> _cheer;
};
