#pragma once
// A bouncy pad on the track: a cheerleader landing on it with anything but her head is thrown straight
// into her next flip jump; landing head first throws her up in a limp heap. Either way the pad wobbles.

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "objects/TrackObject.h"

class Trampoline : public TrackObject {
 public:
  /// The visible pad, punched by the bounce animation.
  engine::Ref<engine::GameObject> model;

  /// Arms and hands pass through the judgement: the next limb to touch decides.
  bool SkipCollisionFrom(const CheerBodypart& part) const override;
  /// Every limb but the head and neck is a jump-in.
  bool AllowJumpInFrom(const CheerBodypart& part) const override;
  /// Launches her into the next flip jump, then bounces the pad.
  void ThrowAway(Cheerleader& cheer) override;
  /// Head first: every limb is kicked up 15 m/s with a random scramble, keeping her mean forward speed.
  void OnBadJumpIn(Cheerleader& cheer) override;
  /// Restarts the pad's wobble from wherever it is: a scale punch (0.3 s) and an upward position punch (0.7 s).
  void BounceAnim();

  static void Describe(engine::FieldList<Trampoline>& f) { f.Inherit<TrackObject>().Add("model", &Trampoline::model); }
};
