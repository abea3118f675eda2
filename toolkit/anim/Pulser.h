#pragma once
// Pulses its target's scale from the start towards start + scale and back, once every `time` seconds.

#include "toolkit/anim/QuickAnimBase.h"

namespace QuorvinExtra {

class Pulser : public QuickAnimBase {
 public:
  /// Added to the start scale at the pulse's peak.
  engine::Vec3 scale{0.15f, 0.15f, 0.15f};
  /// Seconds of one pulse, out and back.
  float time = 0.8f;

  void Refresh() override;
  void Revert() override;
  void DoAnim() override;

  /// Data keys: the base's, then scale, time.
  static void Describe(engine::FieldList<Pulser>& f);

 private:
  engine::Vec3 start_{1};
  float t_ = 0;
};

}  // namespace QuorvinExtra
