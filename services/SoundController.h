#pragma once
// The game scene's sound player: every game sound is a one-shot from SoundResources on `clipSource`,
// layered over whatever already plays. The sound setting switches both sources off, and a disabled source
// plays nothing, so with sound off every Play... call is silent without checks of its own.

#include "engine/assets/FieldList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "toolkit/SingletonMono.h"

class SoundController : public QuorvinExtra::SingletonMono<SoundController> {
 public:
  /// Music (unused by the game's sounds, but muted with them).
  engine::Ref<engine::AudioSource> musicSource;
  /// Plays every one-shot.
  engine::Ref<engine::AudioSource> clipSource;

  static void Describe(engine::FieldList<SoundController>& f);

  /// Builds the scene's sound player: an object "SoundController" with child sources "Music" and "Clips".
  static SoundController* Create(engine::Transform* parent = nullptr);

  void OnEnable() override;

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
  void PlayWinDrumRoll();
  void PlayWinBoom();
  void PlayWinFlip();
  void PlayWinFinal();
  /// One firework pop at `volume` (0..1, the volume scale of the one-shot).
  void PlayWinFirework(float volume);
  /// A cheerleader starts running: deliberately silent (the footsteps carry the run).
  void PlayRun() {}

 private:
  /// Plays the clip a SoundResources slot names, once, on clipSource.
  template <class M>
  void Play(M member, float volumeScale = 1);
};
