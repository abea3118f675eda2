/*
 * Drives one cheerleader from the run into a physics flight. `BeginTrip` starts a chain of
 * routines: a tween carries the root along the track, then `DoStartFlip` turns the animator off,
 * launches the doll and loops once a frame, reading the hold, setting the spin and counting turns.
 * Track objects break into that loop through `OnJumpIn` and `OnThrownAway`, which share
 * `isTrackObjectControlling_` and `flipJumped_` with it. The loop lives only while `currentState_`
 * is Flipping; whoever changes the state ends it, and it then puts the hip joint back as it was.
 */
#include "cheer/CheerRig.h"

#include <algorithm>
#include <cmath>

#include "cheer/CheerRigConfig.h"
#include "cheer/CheerRules.h"
#include "cheer/Cheerleader.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "objects/SwingBar.h"
#include "objects/TrackObject.h"
#include "services/SoundController.h"
#include "services/VibrateController.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/TrajectoryCalculator.h"
#include "toolkit/ragdoll/Doll.h"

using QuorvinExtra::ObjectExtensions;

namespace {

// Zero counts as positive, so a hip at rest still gets a spin direction.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

SoundController* Sound() { return SoundController::Current(); }

}  // namespace

void CheerRig::Describe(engine::FieldList<CheerRig>& f) {
  f.Add("anim", &CheerRig::anim)
      .Add("root", &CheerRig::root)
      .Add("doll", &CheerRig::doll)
      .Add("successDrive", &CheerRig::successDrive);
}

void CheerRig::Awake() {
  if (!root) root = &transform();
  if (!anim) anim = gameObject().GetComponent<QuorvinExtra::AnimatorWrapper>();
  if (!doll) doll = gameObject().GetComponent<QuorvinExtra::Doll>();
}

// Null when the doll, its hip or the hip's body is missing; callers test for it and skip their
// physics.
engine::Rigidbody* CheerRig::HipBody() const {
  const QuorvinExtra::Doll* d = doll.Get();
  const QuorvinExtra::Bodypart* hip = d ? d->hip.Get() : nullptr;
  return hip ? hip->rb.Get() : nullptr;
}

engine::ConfigurableJoint* CheerRig::HipJoint() const {
  const QuorvinExtra::Doll* d = doll.Get();
  const QuorvinExtra::Bodypart* hip = d ? d->hip.Get() : nullptr;
  return hip ? hip->joint.Get() : nullptr;
}

void CheerRig::BeginTrip() { StartRoutine(DoStartTrip()); }

engine::Routine CheerRig::DoStartTrip() { co_await DoRun(); }

engine::Routine CheerRig::DoRun() {
  const CheerRigConfig& config = CheerRigConfig::Settings();
  currentState_ = State::Running;
  runRatio_ = 0;
  if (anim) anim->Play(StateRun);
  engine::Transform& r = root ? *root : transform();
  engine::Tween run = engine::Tweens::LocalMoveZ(r, r.localPosition().z + config.RunDistance(), config.RunActualTime());
  // The tween's target is the root transform, not the rig, so the id is what lets
  // `CheerPoses::DebugStack` find and kill it.
  run.SetEase(engine::Ease::Linear).SetId(engine::TweenId(this));
  run.OnUpdate([this, run] { runRatio_ = run.ElapsedPercentage(true); });
  // The tween moves her without a physics velocity, so the camera is given this one until
  // `EnableAnimator` clears it.
  animatedVelocity = engine::Vec3(0, 0, 1) * config.runSpeed;
  co_await engine::WaitForCompletion(run);
  co_await DoStartFlip();
}

// Runs in three stages: set-up and first launch, a short forced spin, then the frame loop. The hip
// drive is swapped between a stiff or loose setting along the way, and the drive found at the
// start is restored on leaving the loop.
engine::Routine CheerRig::DoStartFlip() {
  const CheerRigConfig& config = CheerRigConfig::Settings();
  engine::Transform& r = root ? *root : transform();
  engine::Tweens::KillTarget(r, true);
  r.SetRotation(engine::Quat(1, 0, 0, 0));

  EnableAnimator(false);
  if (doll) {
    doll->SetToPose("stand");
    doll->ClearVelocity();
  }

  engine::ConfigurableJoint* hipJoint = HipJoint();
  const engine::JointDrive savedDrive = hipJoint ? hipJoint->angularYZDrive : engine::JointDrive{};
  const engine::JointDrive onDrive = config.flipOnDrive.ToJointDrive();
  engine::JointDrive offDrive = config.flipOffDrive.ToJointDrive();
  const Cheerleader* self = cheer();
  const LevelRoot* levelRoot = self ? self->levelRoot.Get() : nullptr;
  // A level can set its own damping for the straight pose; zero or less keeps the configured
  // value.
  if (levelRoot && levelRoot->level && levelRoot->level->straightDamp > 0) {
    offDrive.positionDamper = levelRoot->level->straightDamp;
  }
  // The routine spans many frames, so the joint is looked up through a reference each time in case
  // it has gone.
  const engine::Ref<engine::ConfigurableJoint> hipJointRef = hipJoint;
  auto setHipDrive = [hipJointRef](const engine::JointDrive& d) {
    if (engine::ConfigurableJoint* j = hipJointRef.Get()) j->angularYZDrive = d;
  };

  flipSecured_ = false;
  currentState_ = State::Flipping;
  runRatio_ = 1;
  // These resets must come before `DoAFlipJump`, which picks its target by `flipJumped_` and its
  // height by both `flips_` and `flipJumped_`. Starting `flips_` at 0.5 means the first flip is
  // announced after a gain of only 0.5.
  flipJumped_ = 0;
  flips_ = 0.5f;
  flipsCounted_ = 0;

  DoAFlipJump();
  VibrateController::VibrateJump();
  if (SoundController* s = Sound()) s->PlayFlipJump();

  setHipDrive(onDrive);
  // The boost spins her up at full curl whatever the player does, so every launch starts a real flip.
  co_await ObjectExtensions::KLOVRepeatCallRoutine([this](float) { FlipSpin(true, 1, engine::Time::deltaTime()); },
                                                   kSpinBoostTime);

  setHipDrive(offDrive);
  flipSecured_ = true;
  // The angle baseline is taken after the boost, so the turning done during it is not counted as
  // flips.
  if (engine::Rigidbody* hip = HipBody()) lastHipEuler_ = engine::math::Euler(hip->rotation());
  flipCurlRatio_ = 0;

  for (;;) {
    // Landing, falling and crashing only change the state; the clean-up of the joint happens here
    // on the next pass.
    if (currentState_ != State::Flipping) {
      setHipDrive(savedDrive);
      if (engine::ConfigurableJoint* j = hipJointRef.Get()) j->targetAngularVelocity = engine::Vec3(0);
      co_return;
    }
    const float dt = engine::Time::deltaTime();
    const bool hold = CheckHold();
    if (hold && flipSecured_) {
      // At 9 per second a full curl takes about 0.11 s, while uncurling at 3 per second takes
      // about 0.33 s, so a brief release loses only part of the curl.
      flipCurlRatio_ = std::clamp(flipCurlRatio_ + dt * kCurlRise, 0.0f, 1.0f);
      if (doll) doll->FollowPose("curl", doll->defaultDrive);
      setHipDrive(onDrive);
      FlipSpin(true, flipCurlRatio_, dt);
    } else {
      flipCurlRatio_ = std::clamp(flipCurlRatio_ - dt * kCurlFall, 0.0f, 1.0f);
      if (doll) doll->FollowPose("straight");
      setHipDrive(offDrive);
      FlipSpin(false, flipCurlRatio_, dt);
    }
    if (!isTrackObjectControlling_) CountFlips();
    co_await engine::Wait::NextFrame();
  }
}

// Adds the hip's turn since the last call to `flips_` and reports a flip whenever the sum passes a
// whole number: from 1.9, a turn of 0.2 gives 2.1, the floor goes from 1 to 2 and one flip is
// reported. Turning backwards lowers the sum and reports nothing.
void CheerRig::CountFlips() {
  engine::Rigidbody* hip = HipBody();
  if (!hip) return;
  const engine::Vec3 e = engine::math::Euler(hip->rotation());
  const float c = CheerRules::FlipTurn(lastHipEuler_.z, e.z);
  const float before = std::floor(flips_);
  const float after = std::floor(flips_ + c);
  flips_ += c;
  lastHipEuler_ = e;
  if (after - before >= 1) {
    if (Cheerleader* ch = cheer()) ch->OnDidAFlip(static_cast<int>(after - before));
  }
}

// Spins her in two ways: a target speed on the hip joint, scaled by the curl, and a direct change
// of the hip's angular velocity about x. The frame time is not used, since the second way corrects
// a speed rather than adding to it.
void CheerRig::FlipSpin(bool holding, float curl, float) {
  const CheerRigConfig& config = CheerRigConfig::Settings();
  const Cheerleader* ch = cheer();
  const LevelRoot* lr = ch ? ch->levelRoot.Get() : nullptr;
  float power = lr && lr->levelType == Level::Type::Bonus ? config.flipPowerBonus : config.flipPower;
  // The level's own spin power, when above zero, wins over both the bonus and the normal setting.
  if (lr && lr->level && lr->level->spinPower > 0) power = lr->level->spinPower;
  if (engine::ConfigurableJoint* j = HipJoint()) {
    j->targetAngularVelocity = holding ? engine::Vec3(0, 0, power * -0.01f * curl) : engine::Vec3(0);
  }
  engine::Rigidbody* hip = HipBody();
  if (!hip) return;
  const float v = hip->angularVelocity().x;
  if (holding) {
    // While held, the spin never falls below the fastest spin reached in its direction.
    targetFlipAVX = Sign(v) * std::max(std::abs(targetFlipAVX), std::abs(v));
    // Negative only when she turns slower than the target in its own direction. With a target of
    // -8 and a speed of -6 the product is -2, so -2 is added and she is back at -8.
    if (Sign(targetFlipAVX) * (v - targetFlipAVX) < 0) {
      hip->AddTorque(engine::Vec3(targetFlipAVX - v, 0, 0), engine::ForceMode::VelocityChange);
    }
  } else {
    // Without a hold the target only shrinks towards the current speed: a target of 8 at speed 5
    // becomes 5, and the next hold keeps up 5, not 8.
    targetFlipAVX = Sign(v) * std::min(std::abs(targetFlipAVX), std::abs(v));
  }
}

// Throws the whole doll on an arc towards the next target. `flipJumped_` is the index of the
// device to aim at; once it runs past the list, the target is the stack. With three devices,
// launches 0 to 2 aim at them and the fourth at the stack.
void CheerRig::DoAFlipJump() {
  engine::Rigidbody* hip = HipBody();
  if (!hip || !doll) return;
  const Cheerleader* ch = cheer();
  LevelRoot* lr = ch ? ch->levelRoot.Get() : nullptr;

  engine::Vec3 target = lr ? lr->stack().GetCurrentStackPosition() : transform().position();
  if (lr && lr->map) {
    const auto& devices = lr->map->trackObjects;
    if (flipJumped_ >= 0 && flipJumped_ < static_cast<int>(devices.size()) &&
        devices[static_cast<size_t>(flipJumped_)]) {
      target = devices[static_cast<size_t>(flipJumped_)]->JumpIn();
    }
  }
  const engine::Vec3 to = target + engine::Vec3(0, 1, 0);
  const engine::Vec3 from = hip->position();
  // Read before `flipJumped_` goes up, because the height rule takes the number of launches made
  // so far.
  float height = GetFlipJumpHeight();
  if (lr && lr->levelType == Level::Type::Bonus) {
    const engine::Vec2 flat(to.x - from.x, to.z - from.z);
    // Bonus arcs grow with the flat distance but never drop below 4.2: a distance of 10 gives 12 *
    // 0.35 = 4.2, one of 20 gives 7.
    height = std::max(12.0f, glm::length(flat)) * 0.35f;
  }
  float time = 0;
  const engine::Vec3 v =
      QuorvinExtra::TrajectoryCalculator::CalculateStartVelocity(from, to, height, engine::Physics::gravity().y, time);
  doll->SetVelocity(v);
  ++flipJumped_;
}

float CheerRig::GetFlipJumpHeight() const {
  const Cheerleader* ch = cheer();
  const LevelRoot* lr = ch ? ch->levelRoot.Get() : nullptr;
  return CheerRules::FlipJumpHeight(lr ? lr->levelIndex : 0, flips_, flipJumped_, CheerRigConfig::Settings());
}

// Rounds the turns to the nearest whole and reports just the part not reported yet. At `flips_`
// 2.6 with 1 already counted, the total is 3 and 2 are added; calling again without more turning
// adds 0.
void CheerRig::ConcludeFlipJump() {
  const int total = static_cast<int>(std::floor(flips_ + 0.5f));
  const int added = total - flipsCounted_;
  flipsCounted_ = total;
  if (Cheerleader* ch = cheer()) ch->OnFlipConcluded(added);
}

void CheerRig::OnJumpIn(TrackObject& to) {
  // A swing bar takes her over: frozen and straightened, it carries her round itself. A trampoline throws
  // her straight on.
  if (dynamic_cast<SwingBar*>(&to)) {
    if (doll) {
      doll->Solidify(true);
      doll->TweenToPose("straight", 0.2f);
      // The pose also holds the hip's place beside the character root; the bar owns her hip now, so only
      // her limbs glide into the pose around it.
      if (doll->hip) engine::Tweens::KillTarget(doll->hip->transform(), false);
    }
    VibrateController::VibrateSeparatedJumpIn();
    if (SoundController* s = Sound()) s->PlaySwingIn();
  }
  // Set for every device, not just the bar; `OnThrownAway` clears it, and until then the flight
  // loop skips `CountFlips`.
  isTrackObjectControlling_ = true;
}

void CheerRig::OnThrownAway(TrackObject& to) {
  // The front part of a swing bar's circle (degrees, both ends included) from which a release is a jump,
  // and the speed (units per second along her hip's forward) a release elsewhere flings her at.
  constexpr float kSwingReleaseMin = -40;
  constexpr float kSwingReleaseMax = 65;
  constexpr float kSwingFlingSpeed = 4.5f;
  isTrackObjectControlling_ = false;
  const auto* bar = dynamic_cast<const SwingBar*>(&to);
  if (!bar) {
    DoAFlipJump();
    VibrateController::VibrateThrowAway();
    if (SoundController* s = Sound()) s->PlayTrampoline();
    return;
  }
  if (doll) {
    doll->Solidify(false);
    // Snapping to the pose would also put her hip back beside the character root, far behind the bar:
    // she leaves from where the swing has her, limbs straightened around the hip.
    engine::Transform* hip = doll->hip ? &doll->hip->transform() : nullptr;
    // Read before `SetToPose`, which would overwrite both values.
    const engine::Vec3 hipPosition = hip ? hip->position() : engine::Vec3(0);
    const engine::Quat hipRotation = hip ? hip->rotation() : engine::Quat(1, 0, 0, 0);
    doll->SetToPose("straight");
    if (hip) {
      hip->SetPosition(hipPosition);
      hip->SetRotation(hipRotation);
    }
  }
  const float angle = bar->latestCheerAngle();
  // An angle of 30 gives a full jump to the next target; 90 falls through to the fling below.
  if (angle >= kSwingReleaseMin && angle <= kSwingReleaseMax) {
    DoAFlipJump();
    VibrateController::VibrateThrowAway();
    if (SoundController* s = Sound()) s->PlaySwingOut();
    return;
  }
  // Let go anywhere else on the circle she is flung off without a jump.
  const Cheerleader* ch = cheer();
  if (doll && ch && ch->hipForwardLocator) {
    // No launch is made here, so `flipJumped_` stays the same and the next jump still aims at the
    // device it points to.
    doll->AddForce(ch->hipForwardLocator->forward() * kSwingFlingSpeed, engine::ForceMode::VelocityChange);
  }
}

// The flight loop notices Fallen on its next pass and restores the hip drive. `preFallState_` has
// to be saved before the state changes.
void CheerRig::OnFlipBroken() {
  if (doll) doll->Loosen();
  targetFlipAVX = 0;
  preFallState_ = currentState_;
  currentState_ = State::Fallen;
}

// Turning the animator either way drops `animatedVelocity`, so the camera falls back to the hip's
// real speed.
void CheerRig::EnableAnimator(bool on) {
  if (anim && anim->animator) anim->animator->SetEnabled(on);
  animatedVelocity.reset();
}

engine::Vec3 CheerRig::GetVelocityForCamera() const {
  if (currentState_ == State::Idle || currentState_ == State::Fallen) return engine::Vec3(0);
  engine::Vec3 v(0);
  const bool animating = anim && anim->animator && anim->animator->enabled();
  if (animating && animatedVelocity) {
    v = *animatedVelocity;
  } else if (const engine::Rigidbody* hip = HipBody()) {
    v = hip->velocity();
  }
  const float len = glm::length(v);
  // Shortens the vector but keeps its direction: a length of 10 is scaled by 0.8. The division is
  // reached only above 8, so a zero length cannot get there.
  return len > 8 ? v * (8 / len) : v;
}

engine::Vec3 CheerRig::GetPositionForCamera() const {
  const engine::Transform& r = root ? *root : transform();
  // In these states the root carries her; in the others the body can be away from the root, so the
  // hip is followed instead.
  if (currentState_ == State::Idle || currentState_ == State::Running || currentState_ == State::Jumping) {
    return r.position();
  }
  const engine::Rigidbody* hipBody = HipBody();
  if (!hipBody) return r.position();
  engine::Vec3 p = hipBody->position();
  if (currentState_ == State::Flipping && doll && doll->hip) p += doll->hip->transform().forward() * 0.15f;
  return p;
}

void CheerRig::BeginTapQueue() {
  if (Cheerleader* ch = cheer()) ch->BeginTapQueue();
}

bool CheerRig::CheckTap() {
  Cheerleader* ch = cheer();
  return ch && ch->TakeUserTap();
}

bool CheerRig::CheckHold() {
  Cheerleader* ch = cheer();
  bool hold = ch && ch->TakeUserHold();
  // The user's hold is taken first even when an override exists, so the override replaces the
  // answer without skipping that call.
  if (std::optional<bool> over = LevelEvents::Of().CurlHoldOverride()) hold = *over;
  return hold;
}
