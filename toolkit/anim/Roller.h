#pragma once
// Rolls its target by `angle` (local Euler degrees) over singleDuration, rests `interval`, and again,
// loopCount times (-1: for ever), each roll carrying on from where the last one ended.

#include "engine/tween/Ease.h"
#include "toolkit/anim/QuickAnimBase.h"

namespace QuorvinExtra {

class Roller : public QuickAnimBase {
 public:
  /// One roll, relative (degrees).
  engine::Vec3 angle{0, 0, 360};
  /// Seconds of one roll.
  float singleDuration = 1;
  /// Seconds of rest after each roll.
  float interval = 1;
  /// Rolls to make; -1 for ever.
  int loopCount = -1;
  /// The roll's ease.
  engine::Ease ease = engine::Ease::OutQuad;

  void Refresh() override;
  void Revert() override;
  void DoAnim() override {}

  /// Data keys: the base's, then angle, singleDuration, interval, loopCount, ease.
  static void Describe(engine::FieldList<Roller>& f);

 private:
  engine::Vec3 start_{0};
};

}  // namespace QuorvinExtra
