#pragma once
// The motion controller of one cheerleader: idle until the first tap, the run along the track, then the
// flip sequence: the launch on a ballistic arc to the next device or the stack, the hold that curls her
// into a fast spin and the half-turn counting. Her poses on the stack (landing, collapse, win) are
// `CheerPoses`; the rules of arc heights and the turn count are `CheerRules`.

#include <algorithm>
#include <optional>
#include <string>

#include "cheer/CheerPoses.h"
#include "cheer/CheerSub.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "engine/physics/JointTypes.h"
#include "engine/routine/Routine.h"
#include "toolkit/ragdoll/Bodypart.h"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
}  // namespace engine

namespace QuorvinExtra {
class AnimatorWrapper;
class Doll;
}  // namespace QuorvinExtra

class TrackObject;

class CheerRig : public CheerSub {
 public:
  enum class State { Idle = 0, Running = 1, Jumping = 2, Fallen = 3, Flipping = 4, Stacked = 5 };

  static constexpr const char* TriggerRun = "run";
  static constexpr const char* TriggerJump = "jump";
  static constexpr const char* TriggerFall = "fall-front";
  static constexpr const char* TriggerFlip = "flip";
  static constexpr const char* TriggerSuccess = "success";
  static constexpr const char* StateRun = "run";
  static constexpr const char* StateJumps[] = {"jump-right", "jump-left", "jump-right 1"};
  static constexpr const char* StateFall = "fall-front";
  static constexpr const char* StateFlip = "stand-raise";
  static constexpr const char* StateSuccess = "success";
  static constexpr const char* BlendJump = "blend-jump";
  static constexpr const char* BlendCurl = "blend-curl";

  /// Curl gained per second of hold, and lost per second of release (ratio units).
  static constexpr float kCurlRise = 9;
  static constexpr float kCurlFall = 3;
  /// Seconds of full-curl spin right after the first launch, before the player's hold counts.
  static constexpr float kSpinBoostTime = 0.125f;

  engine::Ref<QuorvinExtra::AnimatorWrapper> anim;
  /// The character root: the run moves it, the landing re-positions it.
  engine::Ref<engine::Transform> root;
  engine::Ref<QuorvinExtra::Doll> doll;
  /// Designer-set; nothing reads it.
  QuorvinExtra::Bodypart::CustomJointDrive successDrive{};
  /// The spin rate (rad/s about world x) the hold keeps up.
  float targetFlipAVX = 0;
  /// The velocity the animation implies (during the run).
  std::optional<engine::Vec3> animatedVelocity;

  State currentState() const { return currentState_; }
  /// The state she was in when she last became Fallen.
  State preFallState() const { return preFallState_; }
  /// Progress of the run: 0 at its start, 1 from the flip on.
  float runRatio() const { return runRatio_; }
  /// Launches made in this attempt.
  int flipJumped() const { return flipJumped_; }
  /// False for the spin boost after the first launch; contacts are judged once it is true.
  bool flipSecured() const { return flipSecured_; }
  /// How far she is curled, 0..1.
  float flipCurlRatio() const { return flipCurlRatio_; }
  /// Turns of the hip in the air, from 0.5.
  float flips() const { return flips_; }
  /// The flip total already reported as concluded.
  int flipsCounted() const { return flipsCounted_; }
  /// A device (swing bar) holds her: flips are not counted.
  bool isTrackObjectControlling() const { return isTrackObjectControlling_; }

  /// Starts the trip: run, then flip.
  void BeginTrip();
  /// A jump device caught her.
  void OnJumpIn(TrackObject& to);
  /// A jump device releases or bounces her into the next flip jump.
  void OnThrownAway(TrackObject& to);
  /// She fell out of the flight: limp, Fallen.
  void OnFlipBroken();
  /// One more launch (nothing in the game calls it).
  void StartFlipJump() { DoAFlipJump(); }
  /// Closes the flip count of the current jump and reports newly completed flips.
  void ConcludeFlipJump();
  /// Arc height (units above the higher end) of the next launch.
  float GetFlipJumpHeight() const;
  /// What the camera follows: a velocity no longer than 8, and a position.
  engine::Vec3 GetVelocityForCamera() const;
  engine::Vec3 GetPositionForCamera() const;

  /// Her poses outside the run and the flight: on the stack, collapsing, winning (see CheerPoses).
  CheerPoses& poses() { return poses_; }

  /// Authoring set-up when data left them unset: root, anim and doll from this object.
  void Awake() override;

  static void Describe(engine::FieldList<CheerRig>& f);

 private:
  friend class CheerPoses;

  engine::Routine DoStartTrip();
  engine::Routine DoRun();
  engine::Routine DoStartFlip();
  void FlipSpin(bool holding, float curl, float dt);
  void DoAFlipJump();
  void DebugJump(const engine::Vec3& velo, float time);
  void EnableAnimator(bool on);
  void BeginTapQueue();
  bool CheckTap();
  bool CheckHold();
  void CountFlips();
  engine::Rigidbody* HipBody() const;
  engine::ConfigurableJoint* HipJoint() const;

  State currentState_ = State::Idle;
  State preFallState_ = State::Idle;
  float runRatio_ = 0;
  int flipJumped_ = 0;
  bool flipSecured_ = false;
  float flipCurlRatio_ = 0;
  float flips_ = 0;
  int flipsCounted_ = 0;
  bool isTrackObjectControlling_ = false;
  engine::Vec3 lastHipEuler_{0};
  CheerPoses poses_{*this};
};

BW_ENUM_NAMES(CheerRig::State, {CheerRig::State::Idle, "Idle"}, {CheerRig::State::Running, "Running"},
              {CheerRig::State::Jumping, "Jumping"}, {CheerRig::State::Fallen, "Fallen"},
              {CheerRig::State::Flipping, "Flipping"}, {CheerRig::State::Stacked, "Stacked"});
