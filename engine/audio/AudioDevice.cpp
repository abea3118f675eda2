#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for taps to feel immediate

struct DeviceState {
  bool tried = false;
  bool open = false;
  bool closeAtExit = false;
  std::string driver;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

bool TryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool AudioDevice::Open() {
  DeviceState& s = State();
  if (s.tried) return s.open;
  s.tried = true;
  std::string error;
  s.open = TryOpen(error);
  if (!s.open) {
    Log::Warning("Audio: no output device (" + error + "); playing through SDL's silent dummy driver");
    // An override, because a driver named in SDL_AUDIODRIVER would beat a normal hint; reset at once so a
    // later open in this process tries the real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    s.open = TryOpen(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!s.open) Log::Error("Audio: the dummy driver failed too (" + error + "); sounds are off");
  }
  if (!s.open) return false;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  Mix_MasterVolume(MIX_MAX_VOLUME);
  if (!s.closeAtExit) {
    s.closeAtExit = true;
    std::atexit(&AudioDevice::Close);
  }
  return true;
}

bool AudioDevice::isOpen() { return State().open; }

void AudioDevice::Close() {
  DeviceState& s = State();
  s.tried = false;
  if (!s.open) return;
  s.open = false;
  s.driver.clear();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::string& AudioDevice::driver() { return State().driver; }

}  // namespace engine
