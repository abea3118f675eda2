#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <thread>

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
  // An opening under way on `opener`; what it found is reported on the caller's thread when it is joined.
  std::thread opener;
  bool fellBack = false;
  std::string firstError;
  std::string dummyError;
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

// Tries the device, then SDL's dummy driver; fills in the state's outcome without logging.
void Probe(DeviceState& s) {
  s.firstError.clear();
  s.dummyError.clear();
  s.open = TryOpen(s.firstError);
  s.fellBack = !s.open;
  if (!s.open) {
    // An override, because a driver named in SDL_AUDIODRIVER would beat a normal hint; reset at once so a
    // later open in this process tries the real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    s.open = TryOpen(s.dummyError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
}

// Reports a probe's outcome and finishes the opening (on the thread that uses the device).
bool Finish(DeviceState& s) {
  if (s.fellBack) {
    Log::Warning("Audio: no output device (" + s.firstError + "); playing through SDL's silent dummy driver");
    if (!s.open) Log::Error("Audio: the dummy driver failed too (" + s.dummyError + "); sounds are off");
  }
  s.fellBack = false;
  s.firstError.clear();
  s.dummyError.clear();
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

// Waits for an opening started by OpenSoon.
void Settle(DeviceState& s) {
  if (!s.opener.joinable()) return;
  s.opener.join();
  Finish(s);
}

}  // namespace

bool AudioDevice::Open() {
  DeviceState& s = State();
  if (s.opener.joinable()) {
    Settle(s);
    return s.open;
  }
  if (s.tried) return s.open;
  s.tried = true;
  Probe(s);
  return Finish(s);
}

void AudioDevice::OpenSoon() {
  DeviceState& s = State();
  if (s.tried) return;
  s.tried = true;
  if (!s.closeAtExit) {
    s.closeAtExit = true;  // also joins an opening still under way when the process ends
    std::atexit(&AudioDevice::Close);
  }
  s.opener = std::thread([&s] {
    Probe(s);
    // SDL keeps its error text per thread; a thread SDL did not start must free it itself.
    SDL_TLSCleanup();
  });
}

bool AudioDevice::isOpen() {
  DeviceState& s = State();
  Settle(s);
  return s.open;
}

void AudioDevice::Close() {
  DeviceState& s = State();
  Settle(s);
  s.tried = false;
  if (!s.open) return;
  s.open = false;
  s.driver.clear();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::string& AudioDevice::driver() {
  Settle(State());
  return State().driver;
}

}  // namespace engine
