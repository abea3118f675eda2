/*
 * Plays the game's effects and music through two audio sources. An effect call passes a
 * SoundResources member pointer to Play, which looks up the clip name and fires a one-shot; music
 * goes through PlayMusic, which remembers the current name in musicClip_. Ducking is a deadline in
 * duckedUntil_ that DuckMusic sets and Update clears, so the music only returns to full volume
 * while Update runs. The sound setting acts by enabling or disabling the sources and leaves their
 * volumes alone.
 */
#include "services/SoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "services/GameSettings.h"
#include "services/SoundResources.h"

void SoundController::Describe(engine::FieldList<SoundController>& f) {
  f.Add("musicSource", &SoundController::musicSource)
      .Add("clipSource", &SoundController::clipSource)
      .Add("musicVolume", &SoundController::musicVolume)
      .Add("duckedShare", &SoundController::duckedShare)
      .Add("winDuckSeconds", &SoundController::winDuckSeconds);
}

SoundController* SoundController::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("SoundController", parent);
  // Sources first, so the controller's first enable already finds them and applies the sound setting.
  engine::AudioSource* music =
      engine::GameObject::Create("Music", &root->transform())->AddComponent<engine::AudioSource>();
  engine::AudioSource* clips =
      engine::GameObject::Create("Clips", &root->transform())->AddComponent<engine::AudioSource>();
  music->loop = true;
  SoundController* sound = root->AddComponent<SoundController>();
  sound->musicSource = music;
  sound->clipSource = clips;
  // The references are assigned only after AddComponent, and an enable that ran before that would
  // have found both null and switched nothing, so the setting is applied here once they are in
  // place.
  sound->UpdateVolumes();
  return sound;
}

void SoundController::OnEnable() { UpdateVolumes(); }

void SoundController::Update() {
  // A negative deadline means the music is not ducked. Unscaled time keeps the duck at its real
  // length when the game is slowed or paused.
  if (duckedUntil_ < 0 || engine::Time::unscaledTime() < duckedUntil_) return;
  duckedUntil_ = -1;
  if (engine::AudioSource* music = musicSource.Get()) music->SetVolume(musicVolume);
}

void SoundController::PlayMusic(std::string SoundResources::*slot) {
  const SoundResources* sounds = SoundResources::Instance();
  engine::AudioSource* music = musicSource.Get();
  if (!sounds || !music) return;
  const std::string& name = sounds->*slot;
  // The same track is left alone while it plays, and also while its source is switched off, when
  // it cannot be playing anyway. A track that has stopped on an active source passes this test and
  // starts again.
  if (name == musicClip_ && (music->isPlaying() || !music->isActiveAndEnabled())) return;
  musicClip_ = name;
  music->clip = name.empty() ? nullptr : engine::Engine::Current().Service<engine::AudioSystem>().GetClip(name);
  music->loop = true;
  // A track that starts during a duck must start quiet: with the defaults 0.45 * 0.3 = 0.135,
  // until Update restores 0.45.
  music->volume = duckedUntil_ >= 0 ? musicVolume * duckedShare : musicVolume;
  if (music->clip) {
    music->Play();
  } else {
    music->Stop();
  }
}

void SoundController::PlayMenuMusic() { PlayMusic(&SoundResources::musicMenu); }

void SoundController::PlayRun() { PlayMusic(&SoundResources::musicPlay); }

void SoundController::DuckMusic(float seconds) {
  // The latest call replaces the deadline, even with an earlier one: 4.5 s asked at time 10 ends
  // at 14.5, but 1 s asked at 11 moves the end to 12. Negative lengths count as zero, so the next
  // Update ends the duck.
  duckedUntil_ = engine::Time::unscaledTime() + std::max(0.0f, seconds);
  if (engine::AudioSource* music = musicSource.Get()) music->SetVolume(musicVolume * duckedShare);
}

void SoundController::UpdateVolumes() {
  const bool on = QuorvinExtra::GameSettings::Sound();
  if (engine::AudioSource* music = musicSource.Get()) music->SetEnabled(on);
  if (engine::AudioSource* clips = clipSource.Get()) clips->SetEnabled(on);
}

void SoundController::OnSoundSettingsChanged() {
  // The sources must be enabled before the tap, or the confirming sound would go to a source that
  // is still off.
  UpdateVolumes();
  if (QuorvinExtra::GameSettings::Sound()) PlayBtnTap();
}

// M is a pointer to a string member of SoundResources, so the name is read from the table at each
// call. Without a table, a source or a name the call does nothing.
template <class M>
void SoundController::Play(M member, float volumeScale) {
  const SoundResources* sounds = SoundResources::Instance();  // a missing asset is logged once by the loader
  engine::AudioSource* source = clipSource.Get();
  if (!sounds || !source) return;
  const std::string& clip = sounds->*member;
  if (!clip.empty()) source->PlayOneShot(clip, volumeScale);
}

void SoundController::PlayBtnTap() { Play(&SoundResources::btnTap); }
void SoundController::PlayCoinRun() { Play(&SoundResources::coinRun); }
void SoundController::PlayDing() { Play(&SoundResources::ding); }
void SoundController::PlayPositive() { Play(&SoundResources::positive); }
void SoundController::PlayNegative() { Play(&SoundResources::negative); }
void SoundController::PlaySwipeHeavy() { Play(&SoundResources::swipeHeavy); }
void SoundController::PlayBuy() { Play(&SoundResources::buy); }
void SoundController::PlayCoinEat() { Play(&SoundResources::coinEat); }
void SoundController::PlayCoinChestEat() { Play(&SoundResources::coinChestEat); }
void SoundController::PlayFootstep() { Play(&SoundResources::footstep); }
void SoundController::PlayJump() { Play(&SoundResources::jump); }
void SoundController::PlayFlipOne() { Play(&SoundResources::flipOne); }
void SoundController::PlayFlipJump() { Play(&SoundResources::flipJump); }
void SoundController::PlayTrampoline() { Play(&SoundResources::trampoline); }
void SoundController::PlayCrystalShatter() { Play(&SoundResources::crystalShatter); }
void SoundController::PlaySwingIn() { Play(&SoundResources::swingIn); }
void SoundController::PlaySwingOut() { Play(&SoundResources::swingOut); }
void SoundController::PlayCrash() { Play(&SoundResources::crash); }
void SoundController::PlayStack(bool isMax) { Play(isMax ? &SoundResources::stackWin : &SoundResources::stack); }
void SoundController::PlayWinDrumRoll() {
  Play(&SoundResources::winDrumRoll);
  // One duck is timed from the drum roll for the whole win sequence; the later win sounds do not
  // extend it.
  DuckMusic(winDuckSeconds);
}
void SoundController::PlayWinBoom() { Play(&SoundResources::winBoom); }
void SoundController::PlayWinFlip() { Play(&SoundResources::winFlip); }
void SoundController::PlayWinFinal() { Play(&SoundResources::winFinal); }
void SoundController::PlayWinFirework(float volume) { Play(&SoundResources::winFirework, volume); }
