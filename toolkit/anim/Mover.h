#pragma once
// Moves its target back and forth between its start and start + targetOffset (local space), by speed or
// by a time for each way.

#include "toolkit/anim/QuickAnimBase.h"

namespace QuorvinExtra {

class Mover : public QuickAnimBase {
 public:
  enum class TimeMode { SpeedBased = 0, TimeBased = 1 };
  enum class SpeedSpace { Local = 0, World = 1 };

  /// The far end, from the start (local units).
  engine::Vec3 targetOffset{0, 1, 0};
  TimeMode timeMode = TimeMode::SpeedBased;
  /// Whether speed counts in world units (the offset scaled by the object's transform) or local ones.
  SpeedSpace speedSpace = SpeedSpace::World;
  /// Units per second (SpeedBased).
  float speed = 4;
  /// Seconds for one way (TimeBased).
  float time = 1;

  /// The world point of the far end.
  engine::Vec3 TargetWorldPos() const;
  /// Sets the offset so the far end is that world point, from where it stands now.
  void SetTargetWorldPos(const engine::Vec3& world);

  void Refresh() override;
  void Revert() override;
  void DoAnim() override;

  /// Data keys: the base's, then targetOffset, timeMode, speedSpace, speed, time.
  static void Describe(engine::FieldList<Mover>& f);

 private:
  engine::Vec3 start_{0};
  float t_ = 0;
};

}  // namespace QuorvinExtra
