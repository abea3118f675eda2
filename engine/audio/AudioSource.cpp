/*
 * Turns a component's clip, volume and loop settings into calls on the engine's audio service,
 * passing the source's instance id as the owner of each sound. Play() keeps the channel it was
 * given in channel_, which SetVolume() and isPlaying() then use. One-shots leave no channel
 * behind, so only Stop(), which works by owner, reaches them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AudioSystem& Audio() { return Engine::Current().Service<AudioSystem>(); }
}  // namespace

// The device opens with the first source, at scene load rather than at the first sound.
void AudioSource::Awake() { Audio(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  Audio().Play(*c, volume * volumeScale, false, GetInstanceID());
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  PlayOneShot(Audio().GetClip(clipName).get(), volumeScale);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem& audio = Audio();
  audio.StopChannel(channel_, GetInstanceID());  // restart; the one-shots play on
  channel_ = audio.Play(*clip, volume, loop, GetInstanceID());
}

void AudioSource::SetVolume(float v) {
  volume = v;
  // Without an audio service only the stored volume changes, and the next Play() uses it.
  if (AudioSystem* audio = Engine::Current().FindService<AudioSystem>())
    audio->SetChannelVolume(channel_, GetInstanceID(), v);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = Engine::Current().FindService<AudioSystem>()) audio->StopOwner(GetInstanceID());
  channel_ = -1;
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = Engine::Current().FindService<AudioSystem>();
  // False for channel -1 and for a channel since taken by another owner.
  return audio && audio->IsPlaying(channel_, GetInstanceID());
}

}  // namespace engine
