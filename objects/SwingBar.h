#pragma once
// A high bar on the track: a flying cheerleader grabs it with her hands and is swung round it in a full
// circle until the player taps. Let go in the front part of the circle she flies on into her next flip
// jump; anywhere else she is flung off. Easy levels swing slower and show an arrow from the bar to her hip.

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "objects/TrackObject.h"

class SwingBar : public TrackObject {
 public:
  /// Seconds after the grab before a tap may release her.
  static constexpr float kTapLockSeconds = 0.35f;
  /// Speed factor on easy levels.
  static constexpr float kEasySpeedFactor = 0.75f;

  /// The bar's axis point; she circles it about world x.
  engine::Ref<engine::Transform> barCenter;
  /// Angular speed of the swing, degrees per second.
  float swingSpeed = 270;
  /// How fast her hip's distance from the bar is corrected, units per second.
  float slideSpeed = 1.5f;
  /// The guide display, shown only on easy levels while she swings.
  engine::Ref<engine::GameObject> swingGuide;
  /// The arrow inside the guide; its forward points from the bar to her hip.
  engine::Ref<engine::GameObject> swingGuideArrow;
  /// The swing in progress (none when idle).
  engine::RoutineHandle swingRoutine;
  /// The release watch in progress (none when idle).
  engine::RoutineHandle tapRoutine;

  /// Where she is on the circle, degrees: 0 straight in front of the bar (+z), +90 below, ±180 behind,
  /// -90 above. Updated every swing frame.
  float latestCheerAngle() const { return latestCheerAngle_; }

  /// Only arms and hands touch the bar; every other limb passes.
  bool SkipCollisionFrom(const CheerBodypart& part) const override;
  /// Arms and hands grab it.
  bool AllowJumpInFrom(const CheerBodypart& part) const override;
  /// Starts the swing and the release watch (the guide shows on easy levels).
  void OnJumpIn(Cheerleader& cheer) override;
  /// A refused limb changes nothing on the bar.
  void OnBadJumpIn(Cheerleader&) override {}
  /// Releases her (the rig decides between a flip jump and a fling), then hides the guide.
  void ThrowAway(Cheerleader& cheer) override;
  /// Hides the guide.
  void OnSpawned() override;

  static void Describe(engine::FieldList<SwingBar>& f);

 private:
  engine::Routine Swing(engine::Ref<Cheerleader> cheer, bool easy);
  engine::Routine WatchForRelease(engine::Ref<Cheerleader> cheer);
  // Easy for the swing bar: the 1-based level number is at most GameConfig's swingGuideEasyLevel.
  bool IsEasyFor(const Cheerleader& cheer) const;
  engine::Vec3 CenterPosition() const;
  void ShowGuide(bool show);
  void StopSequences();

  float latestCheerAngle_ = 0;
};
