#include "services/backends/DesktopHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace QuorvinExtra {
namespace {

Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f); }

}  // namespace

DesktopHaptics::Rumble DesktopHaptics::RumbleFor(HapticType kind) {
  // Phones' impact taps are very short; a pad's motors need a little longer to be felt at all.
  switch (kind) {
    case HapticType::LightImpact: return {0.20f, 0.35f, 45};
    case HapticType::MediumImpact: return {0.45f, 0.55f, 70};
    case HapticType::Success: return {0.35f, 0.80f, 140};
    case HapticType::Failure: return {1.00f, 0.50f, 280};
  }
  return {0, 0, 0};
}

DesktopHaptics::DesktopHaptics() = default;

DesktopHaptics::~DesktopHaptics() { Release(); }

void DesktopHaptics::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  // The controller subsystem starts only here, so runs with vibration off never touch the joystick devices.
  if (!sdlStarted_) {
    sdlStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!sdlStarted_) engine::Log::Info(std::string("Haptics: no game controller support (") + SDL_GetError() + ")");
  }
}

void DesktopHaptics::Release() {
  prepared_ = false;
  CloseController();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  sdlStarted_ = false;
}

void DesktopHaptics::Play(HapticType kind) {
  const engine::Engine* engine = engine::Engine::TryCurrent();
  records_.push_back({kind, engine ? engine::Time::realtimeSinceStartup() : 0.0});
  SDL_GameController* pad = Controller();
  if (!pad) return;
  const Rumble r = RumbleFor(kind);
  if (SDL_GameControllerRumble(pad, Motor(r.low), Motor(r.high), r.durationMs) != 0) {
    // A pad can lose its rumble (unplugged mid-call, Bluetooth power save): next time we look again.
    CloseController();
  }
}

SDL_GameController* DesktopHaptics::Controller() {
  if (!sdlStarted_) return nullptr;
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  CloseController();
  // Hot-plugging is seen through the event queue, which the app pumps every frame.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (!pad) continue;
    if (SDL_GameControllerHasRumble(pad)) {
      controller_ = pad;
      engine::Log::Info(std::string("Haptics: rumbling on ") +
                        (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "a game controller"));
      return controller_;
    }
    SDL_GameControllerClose(pad);
  }
  return nullptr;
}

void DesktopHaptics::CloseController() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

}  // namespace QuorvinExtra
