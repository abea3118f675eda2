// The sound controller plays each game sound as the clip its SoundResources slot names, on the clip source,
// and is silent while the sound setting is off. Played through the silent mix with long stand-in clips, so a
// sound is still playing when the test looks at the mixer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "services/GameSettings.h"
#include "services/SoundController.h"
#include "services/SoundResources.h"
#include "tests/services/PlayingClips.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/WavFile.h"

namespace services::test {
namespace {

using QuorvinExtra::GameSettings;

// Serves twice: a silent file is written for each name, and the same names are the candidates when
// the mixer is read. A clip missing from this list would be reported as "?" and fail the
// comparison. altTap is no slot's default; the custom table test uses it.
const std::vector<std::string> kClips = {
    "btnTap",         "coinRun",      "ding",     "positive",    "negative", "swipeHeavy", "buy",
    "coinEat",        "coinChestEat", "footstep", "jump",        "flipOne",  "flipJump",   "trampoline",
    "crystalShatter", "swingIn",      "swingOut", "crash",       "stack",    "stackWin",   "winDrumRoll",
    "winBoom",        "winFlip",      "winFinal", "winFirework", "altTap",   "musicMenu",  "musicPlay"};

/// Four seconds of silence at 8 kHz: long enough to be still playing, cheap to load.
void WriteSilence(const std::filesystem::path& file) {
  // 4 * 8000 = 32000 samples at 8000 per second give the four seconds. Tests that step past the
  // end of a clip rely on this length.
  support::WriteMonoWav(file, std::vector<int16_t>(4 * 8000, 0), 8000);
}

// Gives each test its own asset root filled with silent clips and a default SoundResources table.
// A test calls MakeController, triggers sounds on the result and compares Playing() with the exact
// list of clips and volumes it expects.
class SoundControllerTest : public ServicesFixture {
 protected:
  // The files, the asset root and the table are all in place before a test creates its controller.
  SoundControllerTest() {
    std::filesystem::create_directories(dir_ / "sounds");
    for (const std::string& name : kClips) WriteSilence(dir_ / "sounds" / (name + ".wav"));
    engine::Assets::SetRoot(dir_);
    SoundResources::Install(std::string(SoundResources::kAssetName), std::make_unique<SoundResources>());
  }
  // The asset root outlives the test object, so it is reset here, before the base fixture removes
  // the temporary folder.
  ~SoundControllerTest() override { engine::Assets::SetRoot({}); }

  /// The scene's sound controller with its two sources.
  SoundController* MakeController() {
    // Also fills the music and clips pointers, which are null until then; StopAll and the checks
    // on the sources need this call first.
    SoundController* sound = SoundController::Create();
    music = sound->musicSource.Get();
    clips = sound->clipSource.Get();
    EXPECT_EQ(music->transform().parent(), &sound->transform());
    return sound;
  }
  // The result is in channel order, so expected lists depend on order as well as content.
  std::vector<PlayingClip> Playing() { return PlayingClips(engine_.Service<engine::AudioSystem>(), kClips); }
  void StopAll() {
    clips->Stop();
    music->Stop();
  }

  engine::AudioSource* music = nullptr;
  engine::AudioSource* clips = nullptr;

 private:
  // As a member it is set before the constructor body runs, and so before a test creates a
  // controller or asks for the audio service.
  ScopedEnv driver_{"SDL_AUDIODRIVER", std::string("dummy")};  // what CI has: no sound card
};

struct PlayCase {
  // Holds either a member function pointer or a lambda; std::function calls both with the
  // controller as argument. PlayStack needs lambdas because it takes a flag.
  std::function<void(SoundController&)> play;
  const char* clip;
};

TEST_F(SoundControllerTest, EveryOperationPlaysItsSlotsClipOnceAtFullVolume) {
  SoundController* sound = MakeController();
  ASSERT_FALSE(engine_.Service<engine::AudioSystem>().deviceOpen()) << "tests hear nothing";
  const PlayCase cases[] = {
      {&SoundController::PlayBtnTap, "btnTap"},
      {&SoundController::PlayCoinRun, "coinRun"},
      {&SoundController::PlayDing, "ding"},
      {&SoundController::PlayPositive, "positive"},
      {&SoundController::PlayNegative, "negative"},
      {&SoundController::PlaySwipeHeavy, "swipeHeavy"},
      {&SoundController::PlayBuy, "buy"},
      {&SoundController::PlayCoinEat, "coinEat"},
      {&SoundController::PlayCoinChestEat, "coinChestEat"},
      {&SoundController::PlayFootstep, "footstep"},
      {&SoundController::PlayJump, "jump"},
      {&SoundController::PlayFlipOne, "flipOne"},
      {&SoundController::PlayFlipJump, "flipJump"},
      {&SoundController::PlayTrampoline, "trampoline"},
      {&SoundController::PlayCrystalShatter, "crystalShatter"},
      {&SoundController::PlaySwingIn, "swingIn"},
      {&SoundController::PlaySwingOut, "swingOut"},
      {&SoundController::PlayCrash, "crash"},
      {[](SoundController& s) { s.PlayStack(false); }, "stack"},
      {[](SoundController& s) { s.PlayStack(true); }, "stackWin"},
      {&SoundController::PlayWinDrumRoll, "winDrumRoll"},
      {&SoundController::PlayWinBoom, "winBoom"},
      {&SoundController::PlayWinFlip, "winFlip"},
      {&SoundController::PlayWinFinal, "winFinal"},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.clip);
    c.play(*sound);
    // Comparing the whole list also catches a second clip, a repeated one or a lower volume.
    EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{c.clip, MIX_MAX_VOLUME}}));
    EXPECT_FALSE(music->isPlaying());
    // The clips last four seconds and no frames are stepped here, so without this the next case
    // would still find this one playing.
    StopAll();
  }
}

TEST_F(SoundControllerTest, MusicFollowsTheMoodLoopsUnderTheEffectsAndDucksUnderTheWin) {
  SoundController* sound = MakeController();
  // The share of full volume is rounded to the mixer's 0..128 scale; a musicVolume of 0.5, for
  // example, would give 64.
  const int under = static_cast<int>(std::lround(sound->musicVolume * MIX_MAX_VOLUME));
  // If music were as loud as the effects, the volumes below could not tell the two apart.
  ASSERT_LT(under, MIX_MAX_VOLUME);
  sound->PlayMenuMusic();
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicMenu", under}}));
  EXPECT_TRUE(music->isPlaying());
  sound->PlayRun();
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicPlay", under}})) << "a run switches to play's music";
  sound->PlayRun();  // the next cheerleader's run: the music plays on
  sound->PlayFootstep();
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicPlay", under}, {"footstep", MIX_MAX_VOLUME}}));
  // 6 * 60 frames of 1/60 second make six seconds.
  Step(6 * 60);  // past the stand-in clips' four seconds: the loop goes on, the one-shot is over
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicPlay", under}}));

  sound->PlayWinDrumRoll();
  // Both factors are multiplied before the single rounding; with 0.5 for each, the result would be
  // 32.
  const int ducked = static_cast<int>(std::lround(sound->musicVolume * sound->duckedShare * MIX_MAX_VOLUME));
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicPlay", ducked}, {"winDrumRoll", MIX_MAX_VOLUME}}));
  // The cast drops a part frame, and two extra frames make up for it and let the duck end. A duck
  // of 4.5 seconds, for example, would step 270 + 2 = 272 frames. The wait must also outlast the
  // four-second drum roll, which is absent from the next expected list.
  Step(static_cast<int>(sound->winDuckSeconds * 60) + 2);
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicPlay", under}})) << "back up after the celebration";

  // Off stops it; on again brings the mood's music back with the confirming tap.
  GameSettings::SetSetting(GameSettings::Setting::Sound, false);
  EXPECT_TRUE(Playing().empty());
  // Starts nothing while sound is off, yet the mood is remembered: switching on brings back
  // musicMenu, not the musicPlay that was running before.
  sound->PlayMenuMusic();
  EXPECT_TRUE(Playing().empty());
  GameSettings::SetSetting(GameSettings::Setting::Sound, true);
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"musicMenu", under}, {"btnTap", MIX_MAX_VOLUME}}));
}

TEST_F(SoundControllerTest, FireworksPlayAtTheirVolumeOnTopOfEachOther) {
  SoundController* sound = MakeController();
  sound->PlayWinFirework(1.0f);
  sound->PlayWinFirework(0.5f);
  sound->PlayCrash();
  // The volume argument scales 128, so 1.0 gives 128 and 0.5 gives 64. Both fireworks stay in the
  // list, so the second takes a channel of its own instead of cutting off the first.
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"winFirework", 128}, {"winFirework", 64}, {"crash", 128}}));
}

TEST_F(SoundControllerTest, SlotsPlayTheClipTheAssetNames) {
  auto custom = std::make_unique<SoundResources>();
  custom->btnTap = "altTap";
  custom->ding = "";  // a slot without a clip plays nothing
  // Replaces the default table the fixture's constructor installed, before the controller is
  // created.
  SoundResources::Install(std::string(SoundResources::kAssetName), std::move(custom));
  SoundController* sound = MakeController();
  sound->PlayBtnTap();
  sound->PlayDing();
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"altTap", 128}}));
}

TEST_F(SoundControllerTest, SoundOffSilencesEverySourceAndOnConfirmsWithATap) {
  SoundController* sound = MakeController();
  // The test does not call the controller itself: changing the setting has to reach it and disable
  // both sources.
  GameSettings::SetSetting(GameSettings::Setting::Sound, false);
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(clips->enabled());
  EXPECT_TRUE(Playing().empty()) << "switching off plays nothing";
  sound->PlayCrash();
  sound->PlayStack(true);
  sound->PlayWinFirework(1);
  EXPECT_TRUE(Playing().empty());

  GameSettings::SetSetting(GameSettings::Setting::Sound, true);
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(clips->enabled());
  // The crash, stack and firework asked for while sound was off are dropped, not queued, so the
  // tap stands alone. No music returns either, as no mood was chosen in this test.
  EXPECT_EQ(Playing(), (std::vector<PlayingClip>{{"btnTap", 128}})) << "one tap as confirmation";
}

TEST_F(SoundControllerTest, EnablingTheControllerAppliesTheStoredSetting) {
  // Writes the stored value directly instead of through SetSetting, so the controller has to read
  // it for itself.
  engine::PlayerPrefs::SetInt("_Settings_SOUND", 0);
  SoundController* sound = MakeController();
  sound->gameObject().SetActive(false);
  // Done while the object is inactive, so that the activation that follows has a wrong state to
  // correct.
  clips->SetEnabled(true);  // e.g. a scene saved with the sources on
  sound->gameObject().SetActive(true);
  EXPECT_FALSE(clips->enabled());
  EXPECT_FALSE(music->enabled());
  sound->PlayCoinEat();
  EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundControllerTest, WithoutSourcesNothingPlaysAndNothingBreaks) {
  // Added as a plain component instead of through Create, so it has no sources. The fixture's
  // music and clips pointers stay null here as well, so StopAll must not be called.
  SoundController* bare = engine::GameObject::Create("Bare")->AddComponent<SoundController>();
  bare->PlayCrash();
  bare->OnSoundSettingsChanged();
  bare->UpdateVolumes();
  EXPECT_TRUE(Playing().empty());
}

}  // namespace
}  // namespace services::test
