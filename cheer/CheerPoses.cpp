/*
 * Moves a rig out of physical flight into fixed poses and back to animation by writing its private
 * state directly. Stacking switches the animator off, freezes the doll and brings it to the
 * "success" pose; a crash loosens the doll and pushes it apart; a win gives the body back to the
 * animator. The flight loop in `CheerRig::DoStartFlip` reads `currentState_` every frame, so
 * setting it here is also what ends that loop.
 */
#include "cheer/CheerPoses.h"

#include "cheer/CheerRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/ragdoll/Doll.h"

using QuorvinExtra::ObjectExtensions;

void CheerPoses::DoStack(const engine::Vec3& position) {
  rig_.EnableAnimator(false);
  rig_.currentState_ = CheerRig::State::Stacked;
  if (rig_.doll) rig_.doll->Solidify(true);
  engine::Transform& r = rig_.root ? *rig_.root : rig_.transform();
  // Measured before the root moves, since the same offset is taken back from the hip below. With
  // the root at z 2 and the stack point at z 10 it is 8: the root goes forward 8, the hip back 8.
  const engine::Vec3 delta = position - r.position();
  r.SetPosition(r.position() + delta);
  // The body stays where it is while its root now stands on the stack point.
  if (rig_.doll && rig_.doll->hip) {
    engine::Transform& hip = rig_.doll->hip->transform();
    hip.SetPosition(hip.position() - delta);
  }
  if (rig_.doll) rig_.doll->TweenToPose("success", 0.2f);
}

void CheerPoses::DoPrestacked() {
  rig_.currentState_ = CheerRig::State::Stacked;
  rig_.EnableAnimator(false);
  if (rig_.doll) {
    rig_.doll->Solidify(true);
    rig_.doll->SetToPose("success");
  }
}

void CheerPoses::DoStackCrash(float delay) {
  // Saved before the overwrite. She counts as Fallen at once, even when the collapse itself waits
  // for `delay`.
  rig_.preFallState_ = rig_.currentState_;
  rig_.currentState_ = CheerRig::State::Fallen;
  // The collapse may run after the rig is gone, so it holds a reference it can test, not a bare
  // `this`.
  engine::Ref<CheerRig> self = &rig_;
  auto collapse = [self] {
    CheerRig* rig = self.Get();
    if (!rig || !rig->doll) return;
    rig->doll->Solidify(false);
    rig->doll->Loosen();
    for (const auto& part : rig->doll->bodyparts) {
      if (part && part->rb) {
        part->rb->AddForce(engine::Random::InsideUnitSphere() * 0.35f, engine::ForceMode::Impulse);
      }
    }
    if (engine::Rigidbody* hip = rig->HipBody()) {
      const engine::Vec3 r = engine::Random::InsideUnitSphere();
      // The x part stays within 0.6 while y and z can reach 3, so she tumbles mostly up or along
      // the track.
      hip->AddForce(engine::Vec3(r.x * 0.2f, r.y, r.z) * 3.0f, engine::ForceMode::Impulse);
    }
  };
  if (delay > 0) {
    ObjectExtensions::KLOVWait(rig_, delay, false, collapse);
  } else {
    collapse();
  }
}

void CheerPoses::DoWinAnimA(float time) { PlayWinAnim("win-a", time); }

void CheerPoses::DoWinAnimB(float time) { PlayWinAnim("win-b", time); }

void CheerPoses::PlayWinAnim(const char* state, float time) {
  rig_.EnableAnimator(true);
  if (!rig_.anim) return;
  rig_.anim->Play(state);
  // The state's time follows its parameter of the same name, so the clip plays exactly over `time`.
  if (auto t = rig_.anim->DoFloat(state, 0.0f, 1.0f, time)) t->SetEase(engine::Ease::Linear);
}

void CheerPoses::DebugStack(int overrideFlips, const engine::Vec3& position) {
  // Routines and tweens stop first, or a run or flight still in progress would go on moving her
  // after the placement.
  rig_.StopAllRoutines();
  engine::Tweens::KillTarget(&rig_, false);
  engine::Tweens::Kill(engine::TweenId(&rig_), false);
  rig_.flips_ = static_cast<float>(overrideFlips);
  // Both counters get the same number, so a later `ConcludeFlipJump` adds nothing: for 3,
  // floor(3.5) - 3 = 0.
  rig_.flipsCounted_ = overrideFlips;
  if (rig_.currentState_ == CheerRig::State::Flipping) {
    DoStack(position);
    return;
  }
  rig_.currentState_ = CheerRig::State::Stacked;
  if (rig_.doll) rig_.doll->Solidify(true);
  rig_.EnableAnimator(false);
  engine::Transform& r = rig_.root ? *rig_.root : rig_.transform();
  r.SetPosition(position);
  if (rig_.doll) rig_.doll->TweenToPose("success", 0.2f);
}
