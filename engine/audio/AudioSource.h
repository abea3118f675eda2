#pragma once
// Plays sounds from a game object: one-shots layered on top of each other, and an optional clip of its
// own (music, loops). A disabled source plays nothing, which is how the sound setting mutes the game.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  /// The source's own clip, played by Play() (and on enable with playOnAwake).
  std::shared_ptr<AudioClip> clip;
  /// Volume of everything the source plays, 0..1.
  float volume = 1;
  /// Play() repeats the clip until stopped.
  bool loop = false;
  /// Play the clip whenever the source is enabled.
  bool playOnAwake = true;

  /// Plays a clip once at volume × volumeScale (0..1), on top of whatever plays. Nothing when disabled or null.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1) {
    PlayOneShot(clip.get(), volumeScale);
  }
  /// Plays the clip assets/sounds/<name>.wav once (a missing clip is logged once and plays nothing).
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  /// Starts the source's own clip (restarting it if it plays).
  void Play();
  /// Sets `volume`, and the volume of the source's own clip while it plays (one-shots keep theirs).
  void SetVolume(float v);
  /// Stops everything this source plays.
  void Stop();
  /// True while the source's own clip plays.
  bool isPlaying() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int channel_ = -1;
};

}  // namespace engine
