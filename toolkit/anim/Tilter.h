#pragma once
// Rocks its target about an axis: start + axis * range * sin(phase), the phase running at `speed`.

#include "toolkit/anim/QuickAnimBase.h"

namespace QuorvinExtra {

class Tilter : public QuickAnimBase {
 public:
  /// The axis (local Euler).
  engine::Vec3 axis{0, 0, 1};
  /// Degrees either way.
  float range = 10;
  /// Degrees of phase per second.
  float speed = 30;

  void Refresh() override;
  void Revert() override { trans().SetLocalEulerAngles(start_); }
  void DoAnim() override;

  /// Data keys: the base's, then axis, range, speed.
  static void Describe(engine::FieldList<Tilter>& f);

 private:
  engine::Vec3 start_{0};
  float t_ = 0;
};

}  // namespace QuorvinExtra
