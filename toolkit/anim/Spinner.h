#pragma once
// Spins its target about an axis at a steady speed.

#include "engine/core/Transform.h"
#include "toolkit/anim/QuickAnimBase.h"

namespace QuorvinExtra {

class Spinner : public QuickAnimBase {
 public:
  /// The axis (in the space below).
  engine::Vec3 axis{0, 0, 1};
  /// Degrees per second.
  float speed = 90;
  /// The object's own frame or the world's.
  engine::Space space = engine::Space::Self;

  void Refresh() override { start_ = trans().localEulerAngles(); }
  void Revert() override { trans().SetLocalEulerAngles(start_); }
  void DoAnim() override;

  /// Data keys: the base's, then axis, speed, space.
  static void Describe(engine::FieldList<Spinner>& f);

 private:
  engine::Vec3 start_{0};
};

}  // namespace QuorvinExtra
