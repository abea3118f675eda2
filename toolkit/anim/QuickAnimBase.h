#pragma once
// Base of the small animations designers put on objects: it remembers the start state when enabled,
// animates one step every frame, and puts the start state back when disabled.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/anim/AnimCurve.h"

namespace QuorvinExtra {

class QuickAnimBase : public engine::Component {
 public:
  /// What moves; its own transform when unset.
  engine::Ref<engine::Transform> target;
  /// Steps by real time instead of game time.
  bool realtime = false;
  /// Shapes the animation's progress (straight by default).
  AnimCurve easeCurve;

  /// The animated transform.
  engine::Transform& trans() { return target ? *target : transform(); }

  void OnEnable() override { Refresh(); }
  void OnDisable() override { Revert(); }
  void Update() override { DoAnim(); }

  /// Enables and starts from the current state.
  void TurnOn();
  /// Stops; with `revert` the start state comes back first.
  void TurnOff(bool revert);

  /// Remembers the start state.
  virtual void Refresh() = 0;
  /// Restores the start state.
  virtual void Revert() = 0;
  /// One frame of animation.
  virtual void DoAnim() = 0;

  /// Data keys: target, realtime, easeCurve.
  static void Describe(engine::FieldList<QuickAnimBase>& f);

 protected:
  /// This frame's time step (real or game time).
  float FrameTime() const;
};

}  // namespace QuorvinExtra
