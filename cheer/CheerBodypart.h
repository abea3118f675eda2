#pragma once
// One limb of a cheerleader: a ragdoll limb that hands its contacts to her contact rules.

#include "engine/assets/FieldList.h"
#include "engine/core/Ref.h"
#include "toolkit/ragdoll/Bodypart.h"

class Cheerleader;

class CheerBodypart : public QuorvinExtra::Bodypart {
 public:
  /// The cheerleader this limb belongs to (found on the limb or an ancestor, then cached).
  Cheerleader* cheer();
  /// The limb's group (Body, Head, Legs, Arms).
  QuorvinExtra::PartType type() const;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  /// While she is still on the ground the animation places the limb: physics only learns where it is.
  void FixedUpdate() override;

  static void Describe(engine::FieldList<CheerBodypart>& f);

 private:
  engine::Ref<Cheerleader> _cheer;
};
