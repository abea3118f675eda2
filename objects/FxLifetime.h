#pragma once
// On a one-shot effect: removes the effect's object once none of its particle systems has a particle
// left (after at least minSeconds), or after maxSeconds in any case, so effects never pile up under the
// level's effects parent.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

class FxLifetime : public engine::Component {
 public:
  /// The effect lives at least this long (its start delays included).
  float minSeconds = 0.5f;
  /// And at most this long.
  float maxSeconds = 8.0f;

  void Update() override;

  static void Describe(engine::FieldList<FxLifetime>& f) {
    f.Add("minSeconds", &FxLifetime::minSeconds).Add("maxSeconds", &FxLifetime::maxSeconds);
  }

 private:
  float age_ = 0;
};
