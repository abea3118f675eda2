#pragma once
// The engine's audio service over SDL2_mixer: opens the output device (falling back to SDL's silent
// dummy driver when there is none, as on CI), loads clips by name from assets/sounds/<name>.wav, and
// plays them on mixer channels, growing the channel count as more one-shots overlap.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;

class AudioSystem : public EngineService {
 public:
  /// Channels mixed at once at most; a one-shot beyond that replaces the oldest sound.
  static constexpr int kMaxChannels = 64;

  /// Opens the output device (the dummy driver when no real one opens).
  AudioSystem();
  /// Stops every sound and closes the device.
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The clip <assets>/sounds/<name>.wav (under engine::Assets::Root()), loaded once. Null when missing or
  /// unreadable (logged once per name).
  std::shared_ptr<AudioClip> GetClip(std::string_view name);
  /// Loads a sound file directly (not cached). Null, with a logged line, when it cannot.
  std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file);

  /// Starts a clip at a volume (0..1) for an owner id; returns the channel, or -1 when nothing plays.
  int Play(const AudioClip& clip, float volume, bool loop, int owner);
  /// Stops `channel` if it still plays a sound started by `owner`.
  void StopChannel(int channel, int owner);
  /// Stops every sound an owner started that still plays.
  void StopOwner(int owner);
  /// True when `channel` still plays a sound started by `owner`.
  bool IsPlaying(int channel, int owner) const;
  /// Number of sounds playing now.
  int playingCount() const;

  /// Overall volume, 0..1.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  /// True when a device (real or dummy) is open; false means every play is silent.
  bool deviceOpen() const { return open_; }
  /// The SDL audio driver in use ("pulseaudio", "dummy", ...; "" when closed).
  const std::string& driver() const { return driver_; }

 private:
  bool TryOpen(std::string& error);

  bool open_ = false;
  std::string driver_;
  float masterVolume_ = 1;
  int channels_ = 0;
  std::vector<int> owners_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
