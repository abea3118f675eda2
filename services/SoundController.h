#pragma once
// The game scene's sound player: every game sound is a one-shot from SoundResources on `clipSource`,
// layered over whatever already plays, and the music of the mood (the screens' or play's loop) runs on
// `musicSource` under them. The sound setting switches both sources off, and a disabled source plays
// nothing, so with sound off every Play... call is silent without checks of its own; switched on again, the
// mood's music starts again.

#include "engine/assets/FieldList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "toolkit/SingletonMono.h"

class SoundResources;

class SoundController : public QuorvinExtra::SingletonMono<SoundController> {
 public:
  /// The looping music.
  engine::Ref<engine::AudioSource> musicSource;
  /// Plays every one-shot.
  engine::Ref<engine::AudioSource> clipSource;

  /// Volume of the music under the effects, 0..1, and the share of it left while a win is celebrated.
  float musicVolume = 0.45f;
  float duckedShare = 0.3f;
  /// Seconds the music stays ducked by the win sequence (drum roll to the end of the final jingle).
  float winDuckSeconds = 4.5f;

  /// Data keys: musicSource, clipSource, musicVolume, duckedShare, winDuckSeconds.
  static void Describe(engine::FieldList<SoundController>& f);

  /// Builds the scene's sound player: an object "SoundController" with child sources "Music" and "Clips".
  static SoundController* Create(engine::Transform* parent = nullptr);

  void OnEnable() override;
  void Update() override;

  /// The screens' music (the pre-play view, the win screens, the shop); nothing changes if it already plays.
  void PlayMenuMusic();
  /// Lowers the music to `duckedShare` for `seconds` of real time, then brings it back.
  void DuckMusic(float seconds);
  /// The clip name of the music now ("" when none has been asked for).
  const std::string& musicClip() const { return musicClip_; }

  /// Enables both sources when the sound setting is on, disables them when off.
  void UpdateVolumes();
  /// Applies the setting; switching sound on answers with the button tap.
  void OnSoundSettingsChanged();

  void PlayBtnTap();
  void PlayCoinRun();
  void PlayDing();
  void PlayPositive();
  void PlayNegative();
  void PlaySwipeHeavy();
  void PlayBuy();
  void PlayCoinEat();
  void PlayCoinChestEat();
  void PlayFootstep();
  void PlayJump();
  void PlayFlipOne();
  void PlayFlipJump();
  void PlayTrampoline();
  void PlayCrystalShatter();
  void PlaySwingIn();
  void PlaySwingOut();
  void PlayCrash();
  /// `stackWin` for the cheerleader that fills the stack (`isMax`), `stack` otherwise.
  void PlayStack(bool isMax);
  /// The win sequence begins: the drum roll, and the music ducked under the celebration.
  void PlayWinDrumRoll();
  void PlayWinBoom();
  void PlayWinFlip();
  void PlayWinFinal();
  /// One firework pop at `volume` (0..1, the volume scale of the one-shot).
  void PlayWinFirework(float volume);
  /// A cheerleader starts running: play's music (nothing changes if it already plays; the footsteps carry
  /// the run itself).
  void PlayRun();

 private:
  /// Plays the clip a SoundResources slot names, once, on clipSource.
  template <class M>
  void Play(M member, float volumeScale = 1);

 private:
  void PlayMusic(std::string SoundResources::*slot);

  std::string musicClip_;
  double duckedUntil_ = -1;
};
