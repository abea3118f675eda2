#pragma once
// The engine's audio service. Where sound is heard (the window) it plays clips through the process's one
// SDL_mixer device (AudioDevice); everywhere else (headless runs, the level bot, tests) it mixes silently:
// clips still load from assets/sounds/<name>.wav and play on channels for their length on the engine's
// real-time clock, so what plays when is the same, but no device is ever opened. The channel count grows
// as more one-shots overlap.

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

/// A sound on a channel, as the mixer plays it.
struct PlayingSound {
  int channel = -1;
  std::string clip;  // the clip's name
  int volume = 0;    // the channel's volume, 0..128 (SDL_mixer's scale)
};

class AudioSystem : public EngineService {
 public:
  /// Channels mixed at once at most; a one-shot beyond that replaces the oldest sound.
  static constexpr int kMaxChannels = 64;
  /// Clips longer than this (seconds; the music loops) keep their file's samples and are converted to the
  /// device's format as they play, instead of being held whole in it (tens of MB for a half-minute loop).
  static constexpr float kStreamLongerThan = 5.0f;

  /// Whether audio systems made from now on play through the output device (true) or silently (false,
  /// the default). Process-wide: the window turns it on before its game makes any sound.
  static void UseDevice(bool device);
  /// The current choice of UseDevice.
  static bool usesDevice();
  /// Starts opening the process's device on another thread when UseDevice(true) holds (probing takes about
  /// 0.1 s), so that the first audio system does not stall a frame on it; that one waits for the rest.
  static void PrepareDevice();
  /// Stops every sound and closes the process's device; the next device user opens it again.
  static void CloseDevice();

  /// An audio system for `engine`, timed by its real-time clock; opens the device if UseDevice said so.
  explicit AudioSystem(Engine& engine);
  /// An audio system without an engine: silent sounds then play until stopped.
  AudioSystem();
  /// Stops every sound it started (the device stays open for the next user).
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
  /// Sets the volume (0..1) of `channel` if it still plays a sound started by `owner`.
  void SetChannelVolume(int channel, int owner, float volume);
  /// Stops `channel` if it still plays a sound started by `owner`.
  void StopChannel(int channel, int owner);
  /// Stops every sound an owner started that still plays.
  void StopOwner(int owner);
  /// True when `channel` still plays a sound started by `owner`.
  bool IsPlaying(int channel, int owner) const;
  /// Number of sounds playing now.
  int playingCount() const;
  /// The sounds playing now, in channel order.
  std::vector<PlayingSound> Playing() const;

  /// Overall volume, 0..1.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  /// True when sound goes to an output device (real or dummy); false for a silent mix.
  bool deviceOpen() const;
  /// The SDL audio driver in use ("pulseaudio", "dummy", ...; "" when silent).
  const std::string& driver() const;

 private:
  // One channel of the silent mix.
  struct SilentChannel {
    std::string name;  // empty: free
    int volume = 0;
    bool loop = false;
    double end = 0;      // real time the sound ends (seconds)
    uint64_t order = 0;  // start order, for replacing the oldest
  };

  void Start();
  std::shared_ptr<AudioClip> LoadStreamed(const std::filesystem::path& file);
  int PlayStreamed(int channel, const AudioClip& clip, bool loop);
  double Now() const;
  bool SilentPlaying(int channel) const;
  int FreeChannel();
  void Halt(int channel);

  Engine* engine_ = nullptr;
  bool device_ = false;
  float masterVolume_ = 1;
  int channels_ = 0;
  std::vector<int> owners_;
  std::vector<SilentChannel> silent_;
  uint64_t started_ = 0;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
