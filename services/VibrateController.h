#pragma once
// Game events as haptics: each event has one haptic kind of the haptics library (never a plain vibration),
// played only while the vibration setting is on. Coin haptics are throttled so a burst of coins buzzes at
// most once per kCoinInterval of real time.

#include "services/Haptics.h"

class VibrateController {
 public:
  /// Shortest real time between two coin haptics, seconds.
  static constexpr float kCoinInterval = 0.25f;
  /// LastCoinVibrateTime before the first coin haptic of a run, seconds.
  static constexpr float kNeverVibrated = -999.0f;

  /// The vibration setting.
  static bool On();
  /// Real time since start-up of the last coin haptic, seconds (kNeverVibrated at first).
  static float LastCoinVibrateTime();

  /// A cheerleader begins; also the confirmation of switching vibration on. MediumImpact.
  static void VibrateStart();
  /// A coin or chest eaten; at most one per kCoinInterval. LightImpact.
  static void VibrateCoin();
  /// The player's tap landed in a jump ring's window. LightImpact.
  static void VibrateTapJump();
  /// A completed flip. MediumImpact.
  static void VibrateFlip();
  /// The start of a flip jump. Success.
  static void VibrateJump();
  /// Jumping into a jump device. LightImpact.
  static void VibrateSeparatedJumpIn();
  /// Thrown away by a jump device. Success.
  static void VibrateThrowAway();
  /// A cheerleader stacked; a step of the win animation. Success.
  static void VibrateStack();
  /// A crash. Failure.
  static void VibrateCrash();

  /// Prepares or releases the haptics engine for the new setting; switching on answers with VibrateStart.
  static void OnVibrationSettingsChanged();

 private:
  static void Play(QuorvinExtra::HapticType kind);
};
