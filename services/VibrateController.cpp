#include "services/VibrateController.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "services/GameSettings.h"
#include "services/PlatformServices.h"

using QuorvinExtra::HapticType;

namespace {

// Per running engine: a fresh run (or test) starts unprepared and with no coin haptic behind it.
struct VibrateState : engine::EngineService {
  bool initialised = false;
  float lastCoinVibrateTime = VibrateController::kNeverVibrated;
};

QuorvinExtra::Haptics& Backend() { return QuorvinExtra::PlatformServices::Current().haptics(); }

void ApplySetting(bool on) {
  if (on) {
    Backend().Prepare();
  } else {
    Backend().Release();
  }
}

// First use prepares (or releases) the haptics engine to match the setting.
VibrateState& State() {
  VibrateState& s = engine::Engine::Current().Service<VibrateState>();
  if (!s.initialised) {
    s.initialised = true;
    ApplySetting(QuorvinExtra::GameSettings::Vibration());
  }
  return s;
}

}  // namespace

bool VibrateController::On() { return QuorvinExtra::GameSettings::Vibration(); }

float VibrateController::LastCoinVibrateTime() { return State().lastCoinVibrateTime; }

void VibrateController::Play(HapticType kind) {
  State();
  if (On()) Backend().Play(kind);
}

void VibrateController::VibrateStart() { Play(HapticType::MediumImpact); }
void VibrateController::VibrateTapJump() { Play(HapticType::LightImpact); }
void VibrateController::VibrateFlip() { Play(HapticType::MediumImpact); }
void VibrateController::VibrateJump() { Play(HapticType::Success); }
void VibrateController::VibrateSeparatedJumpIn() { Play(HapticType::LightImpact); }
void VibrateController::VibrateThrowAway() { Play(HapticType::Success); }
void VibrateController::VibrateStack() { Play(HapticType::Success); }
void VibrateController::VibrateCrash() { Play(HapticType::Failure); }

void VibrateController::VibrateCoin() {
  VibrateState& s = State();
  const float now = engine::Time::realtimeSinceStartup();
  // A skipped coin leaves the stamp alone, so the next one after the interval always gets through.
  if (now - s.lastCoinVibrateTime < kCoinInterval || !On()) return;
  Backend().Play(HapticType::LightImpact);
  s.lastCoinVibrateTime = now;
}

void VibrateController::OnVibrationSettingsChanged() {
  State();
  const bool on = On();
  ApplySetting(on);
  if (on) VibrateStart();
}
