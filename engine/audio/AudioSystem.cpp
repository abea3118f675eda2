#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for taps to feel immediate

}  // namespace

bool AudioSystem::TryOpen(std::string& error) {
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

AudioSystem::AudioSystem() {
  std::string error;
  open_ = TryOpen(error);
  if (!open_) {
    Log::Warning("Audio: no output device (" + error + "); playing through SDL's silent dummy driver");
    // An override, because a driver named in SDL_AUDIODRIVER would beat a normal hint; reset at once so a
    // later engine in this process tries the real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = TryOpen(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!open_) Log::Error("Audio: the dummy driver failed too (" + error + "); sounds are off");
  }
  if (!open_) return;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  channels_ = Mix_AllocateChannels(kInitialChannels);
  owners_.assign(static_cast<size_t>(channels_), 0);
  Mix_MasterVolume(MIX_MAX_VOLUME);
}

AudioSystem::~AudioSystem() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClipFile(const std::filesystem::path& file) {
  if (!open_) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    Log::Warning("Audio: cannot load '" + file.string() + "' (" + Mix_GetError() + "); it plays nothing");
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const float bytesPerFrame = static_cast<float>(SDL_AUDIO_BITSIZE(format) / 8 * std::max(channels, 1));
  const float length =
      frequency > 0 ? static_cast<float>(chunk->alen) / bytesPerFrame / static_cast<float>(frequency) : 0;
  return std::make_shared<AudioClip>(file.stem().string(), chunk, length);
}

std::shared_ptr<AudioClip> AudioSystem::GetClip(std::string_view name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::filesystem::path file = Assets::Root() / "sounds" / (std::string(name) + ".wav");
  std::shared_ptr<AudioClip> clip;
  if (!open_) {
    // Silent run: nothing to load into, and nothing to report per clip.
  } else if (!std::filesystem::exists(file)) {
    Log::Warning("Audio: clip '" + std::string(name) + "' not found (" + file.string() + "); it plays nothing");
  } else {
    clip = LoadClipFile(file);
  }
  // Remember failures too, so a missing clip is reported once, not on every play.
  clips_.emplace(std::string(name), clip);
  return clip;
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop, int owner) {
  if (!open_ || !clip.chunk()) return -1;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 && channels_ < kMaxChannels) {
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    owners_.resize(static_cast<size_t>(channels_), 0);
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0 || channel >= channels_) return -1;
  // The volume is set before the sound starts: setting it after could let the first samples out too loud.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
    Log::Warning("Audio: cannot play '" + clip.name() + "' (" + Mix_GetError() + ")");
    return -1;
  }
  owners_[static_cast<size_t>(channel)] = owner;
  return channel;
}

void AudioSystem::StopChannel(int channel, int owner) {
  if (IsPlaying(channel, owner)) Mix_HaltChannel(channel);
}

void AudioSystem::StopOwner(int owner) {
  if (!open_) return;
  for (int ch = 0; ch < channels_; ++ch) {
    if (owners_[static_cast<size_t>(ch)] == owner && Mix_Playing(ch)) Mix_HaltChannel(ch);
  }
}

bool AudioSystem::IsPlaying(int channel, int owner) const {
  if (!open_ || channel < 0 || channel >= channels_) return false;
  return owners_[static_cast<size_t>(channel)] == owner && Mix_Playing(channel) != 0;
}

int AudioSystem::playingCount() const { return open_ ? Mix_Playing(-1) : 0; }

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_MasterVolume(static_cast<int>(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
}

}  // namespace engine
