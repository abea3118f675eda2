// Sound, headless: clips load by name and play (many at once) in a silent mix timed by the engine's clock, a
// missing or broken clip is reported once and plays nothing, a disabled source is silent. Where a device is
// asked for it opens once per process (the dummy driver when nothing else opens), and with the disk driver
// the sound really reaches the output.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"

namespace engine::test {
namespace {

/// Writes a mono 16-bit PCM WAV of a sine tone.
void WriteTone(const std::filesystem::path& file, float seconds, int rate = 22050, float hz = 440) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<int16_t>(12000 * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate)));
  }
  support::WriteMonoWav(file, samples, rate);
}

using support::ScopedEnv;

/// Audio systems made in this scope play through the device, which is closed again when the scope ends so
/// each test opens it under its own driver.
class ScopedDevice {
 public:
  ScopedDevice() {
    AudioSystem::CloseDevice();
    AudioSystem::UseDevice(true);
  }
  ~ScopedDevice() {
    AudioSystem::UseDevice(false);
    AudioSystem::CloseDevice();
  }
};

/// The volume the mixer gives `channel` (0..128), or -1 when nothing plays there.
int ChannelVolume(const AudioSystem& audio, int channel) {
  for (const PlayingSound& s : audio.Playing()) {
    if (s.channel == channel) return s.volume;
  }
  return -1;
}

class AudioTest : public CoreFixture {
 protected:
  AudioTest() {
    std::filesystem::create_directories(dir / "sounds");
    WriteTone(dir / "sounds" / "coinEat.wav", 0.3f);
    std::ofstream(dir / "sounds" / "broken.wav", std::ios::binary) << "RIFF not really a wave file";
    Assets::SetRoot(dir);
    Log::ClearRunLog();
  }
  ~AudioTest() override { Assets::SetRoot({}); }
  static std::vector<std::string> Lines(LogLevel level) { return support::RunLogOf(level); }
  AudioSource* Source() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }

  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};  // what CI has: no sound card
  support::TempDir folder{"bw-audio"};
  const std::filesystem::path& dir = folder.path();
};

TEST_F(AudioTest, ClipsPlayHeadlessManyAtOnceAtTheirVolumes) {
  AudioSource* source = Source();
  AudioSystem& audio = engine.Service<AudioSystem>();
  EXPECT_FALSE(audio.deviceOpen()) << "headless, nothing is heard";
  EXPECT_EQ(audio.driver(), "");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  auto clip = audio.GetClip("coinEat");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.3f, 0.01f);
  EXPECT_EQ(audio.GetClip("coinEat"), clip);  // loaded once

  source->volume = 0.5f;
  for (int i = 0; i < 20; ++i) source->PlayOneShot(clip, 1.0f);  // more than the initial channels
  EXPECT_EQ(audio.playingCount(), 20);
  int channel = audio.Play(*clip, 0.25f, false, 7);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(ChannelVolume(audio, channel), 32);  // 0.25 of MIX_MAX_VOLUME
  EXPECT_TRUE(audio.IsPlaying(channel, 7));
  EXPECT_FALSE(audio.IsPlaying(channel, 8));
  source->PlayOneShot("coinEat", 0.5f);
  EXPECT_EQ(audio.playingCount(), 22);
  EXPECT_EQ(audio.Playing().size(), 22u);
  EXPECT_TRUE(Lines(LogLevel::Warning).empty());
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "playing opened no device";
}

TEST_F(AudioTest, SilentSoundsLastTheirLengthOnTheEnginesRealTimeClock) {
  AudioSource* source = Source();
  AudioSystem& audio = engine.Service<AudioSystem>();
  auto clip = audio.GetClip("coinEat");  // 0.3 s
  ASSERT_NE(clip, nullptr);
  source->clip = clip;
  source->loop = true;
  source->Play();
  engine.time().timeScale = 0;  // game time stands still; sounds run on real time
  Step(12);                     // 0.2 s
  source->PlayOneShot(clip);
  EXPECT_EQ(audio.playingCount(), 2);
  Step(12);  // 0.4 s: the loop plays on, the one-shot still has 0.1 s
  EXPECT_EQ(audio.playingCount(), 2);
  Step(12);  // 0.6 s: the one-shot ended
  EXPECT_EQ(audio.playingCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioTest, BeyondTheMostChannelsTheOldestSoundGivesWay) {
  AudioSystem& audio = engine.Service<AudioSystem>();
  auto clip = audio.GetClip("coinEat");
  ASSERT_NE(clip, nullptr);
  std::vector<int> channels;
  for (int i = 0; i < AudioSystem::kMaxChannels; ++i) channels.push_back(audio.Play(*clip, 1, false, 100 + i));
  EXPECT_EQ(audio.playingCount(), AudioSystem::kMaxChannels);
  const int reused = audio.Play(*clip, 1, false, 999);
  EXPECT_EQ(reused, channels[0]);
  EXPECT_FALSE(audio.IsPlaying(channels[0], 100));
  EXPECT_TRUE(audio.IsPlaying(reused, 999));
  EXPECT_EQ(audio.playingCount(), AudioSystem::kMaxChannels);
}

TEST_F(AudioTest, TheDeviceOpensOncePerProcessAndOutlivesItsUsers) {
  ScopedDevice device;
  {
    AudioSystem first;
    ASSERT_TRUE(first.deviceOpen());
    EXPECT_EQ(first.driver(), "dummy");
    auto clip = first.GetClip("coinEat");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->chunk(), nullptr);
    int channel = first.Play(*clip, 0.25f, false, 7);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    EXPECT_EQ(ChannelVolume(first, channel), 32);
    ASSERT_EQ(first.Playing().size(), 1u);
    EXPECT_EQ(first.Playing()[0].clip, "coinEat");

    AudioSystem second;  // the device has one user at a time: this one mixes silently
    EXPECT_FALSE(second.deviceOpen());
    ASSERT_EQ(Lines(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Lines(LogLevel::Warning)[0].find("silently"), std::string::npos);
  }
  EXPECT_TRUE(AudioDevice::isOpen()) << "the device stays open for the next user";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  AudioSystem next;
  EXPECT_TRUE(next.deviceOpen());
  EXPECT_EQ(next.playingCount(), 0) << "the previous user's sounds stopped with it";
}

TEST_F(AudioTest, AMissingClipLogsOneClearLineAndPlaysNothing) {
  AudioSource* source = Source();
  source->PlayOneShot("doesNotExist");
  source->PlayOneShot("doesNotExist");
  AudioSystem& audio = engine.Service<AudioSystem>();
  EXPECT_EQ(audio.GetClip("doesNotExist"), nullptr);
  EXPECT_EQ(audio.playingCount(), 0);
  std::vector<std::string> warnings = Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'doesNotExist'"), std::string::npos);
  EXPECT_NE(warnings[0].find((dir / "sounds" / "doesNotExist.wav").string()), std::string::npos);

  Log::ClearRunLog();
  EXPECT_EQ(audio.GetClip("broken"), nullptr);  // a damaged file: reported, silent, no crash
  source->PlayOneShot("broken");
  EXPECT_EQ(audio.playingCount(), 0);
  ASSERT_EQ(Lines(LogLevel::Warning).size(), 1u);
  EXPECT_NE(Lines(LogLevel::Warning)[0].find("broken.wav"), std::string::npos);
}

// The length SDL's decoder gives a wave file, as the silent mix reported it before it read headers only.
float DecodedLength(const std::filesystem::path& file) {
  SDL_AudioSpec wav;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &samples, &bytes)) return -1;
  SDL_FreeWAV(samples);
  const float bytesPerFrame = static_cast<float>(SDL_AUDIO_BITSIZE(wav.format) / 8 * std::max<int>(wav.channels, 1));
  return static_cast<float>(bytes) / bytesPerFrame / static_cast<float>(wav.freq);
}

TEST_F(AudioTest, TheSilentMixTakesEachClipsLengthFromItsHeaderExactlyAsDecodingWould) {
  AudioSystem& audio = engine.Service<AudioSystem>();
  const std::filesystem::path shipped = std::filesystem::path(BW_SOURCE_DIR) / "assets" / "sounds";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    if (entry.path().extension() != ".wav") continue;
    ++files;
    std::shared_ptr<AudioClip> clip = audio.LoadClipFile(entry.path());
    ASSERT_NE(clip, nullptr) << entry.path();
    EXPECT_EQ(clip->length(), DecodedLength(entry.path())) << entry.path();
  }
  EXPECT_GT(files, 10);

  // Odd-sized chunks before the samples are padded to an even size; a data chunk that runs past the end of
  // the file is left to the decoder.
  const std::filesystem::path tone = dir / "sounds" / "coinEat.wav";
  std::string bytes;
  {
    std::ifstream in(tone, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t data = bytes.find("data");
  ASSERT_NE(data, std::string::npos);
  const std::string odd = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
  std::ofstream(dir / "sounds" / "padded.wav", std::ios::binary) << bytes.substr(0, data) + odd + bytes.substr(data);
  std::ofstream(dir / "sounds" / "cut.wav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  for (const char* name : {"padded", "cut"}) {
    const std::filesystem::path file = dir / "sounds" / (std::string(name) + ".wav");
    std::shared_ptr<AudioClip> clip = audio.LoadClipFile(file);
    const float decoded = DecodedLength(file);
    if (decoded < 0) {
      EXPECT_EQ(clip, nullptr) << name;
    } else {
      ASSERT_NE(clip, nullptr) << name;
      EXPECT_EQ(clip->length(), decoded) << name;
    }
  }
  EXPECT_NEAR(audio.LoadClipFile(dir / "sounds" / "padded.wav")->length(), 0.3f, 1e-4f);
}

TEST_F(AudioTest, ADisabledSourceIsSilentAndDisablingStopsWhatItPlays) {
  AudioSource* source = Source();
  AudioSource* other = Source();
  auto clip = engine.Service<AudioSystem>().GetClip("coinEat");
  AudioSystem& audio = engine.Service<AudioSystem>();
  source->PlayOneShot(clip);
  other->PlayOneShot(clip);
  source->clip = clip;
  source->loop = true;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio.playingCount(), 3);
  source->SetEnabled(false);           // the sound setting switched off
  EXPECT_EQ(audio.playingCount(), 1);  // the other source plays on
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(clip);
  source->Play();
  EXPECT_EQ(audio.playingCount(), 1);
  source->playOnAwake = false;
  source->SetEnabled(true);
  source->PlayOneShot(clip);
  EXPECT_EQ(audio.playingCount(), 2);
}

TEST_F(AudioTest, PreparingTheDeviceOpensItOnlyWhereSoundIsHeard) {
  AudioSystem::PrepareDevice();
  EXPECT_FALSE(AudioDevice::isOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  ScopedDevice device;
  AudioSystem::PrepareDevice();
  ASSERT_TRUE(AudioDevice::isOpen());
  EXPECT_EQ(AudioDevice::driver(), "dummy");
  AudioSystem audio;  // finds it open
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_TRUE(Lines(LogLevel::Warning).empty());
}

TEST_F(AudioTest, AnOpeningStartedAheadFallsBackAndReportsOnceWhereTheDeviceIsUsed) {
  ScopedEnv broken("SDL_AUDIODRIVER", "no_such_driver");
  ScopedDevice device;
  AudioSystem::PrepareDevice();  // returns at once; the probing goes on meanwhile
  AudioSystem::PrepareDevice();  // a second call starts nothing more
  AudioSystem& audio = engine.Service<AudioSystem>();
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_EQ(Lines(LogLevel::Warning).size(), 1u);
  auto clip = audio.GetClip("coinEat");
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(audio.Play(*clip, 1, false, 1), 0);
}

TEST_F(AudioTest, WithoutAUsableDriverItFallsBackToTheDummyDriver) {
  ScopedEnv broken("SDL_AUDIODRIVER", "no_such_driver");
  ScopedDevice device;
  AudioSystem& audio = engine.Service<AudioSystem>();
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_EQ(audio.driver(), "dummy");
  std::vector<std::string> warnings = Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("dummy"), std::string::npos);
  auto clip = audio.GetClip("coinEat");
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(audio.Play(*clip, 1, false, 1), 0);
}

// The mixer thread tells the test when the clip has finished and two more buffers went out, so the
// clip's samples are certainly in the file: no sleeping, no guessing.
struct MixWatch {
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  int buffersAfter = 0;
  static MixWatch* current;
};
MixWatch* MixWatch::current = nullptr;

TEST_F(AudioTest, WithTheDiskDriverTheSoundReallyComesOut) {
  const std::filesystem::path out = dir / "mixed.raw";
  ScopedEnv disk("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  MixWatch watch;
  MixWatch::current = &watch;
  ScopedDevice device;
  {
    AudioSystem audio;
    ASSERT_EQ(audio.driver(), "disk");
    auto clip = audio.GetClip("coinEat");
    ASSERT_NE(clip, nullptr);
    Mix_ChannelFinished([](int) {
      std::lock_guard<std::mutex> lock(MixWatch::current->m);
      MixWatch::current->finished = true;
    });
    Mix_SetPostMix(
        [](void*, Uint8*, int) {
          std::lock_guard<std::mutex> lock(MixWatch::current->m);
          if (MixWatch::current->finished) ++MixWatch::current->buffersAfter;
          MixWatch::current->cv.notify_all();
        },
        nullptr);
    ASSERT_GE(audio.Play(*clip, 1, false, 1), 0);
    std::unique_lock<std::mutex> lock(watch.m);
    bool done = watch.cv.wait_for(lock, std::chrono::seconds(20), [&] { return watch.buffersAfter >= 2; });
    lock.unlock();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    ASSERT_TRUE(done) << "the mixer never finished the clip";
  }
  AudioSystem::CloseDevice();  // closing the device flushes the file
  MixWatch::current = nullptr;

  std::ifstream in(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44100u * 4 * 0.3);  // at least the clip's length of 16-bit stereo
  const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
  size_t loud = 0;
  int peak = 0;
  for (size_t i = 0; i < bytes.size() / 2; ++i) {
    int v = std::abs(static_cast<int>(samples[i]));
    peak = std::max(peak, v);
    if (v > 1000) ++loud;
  }
  EXPECT_GT(peak, 8000);                    // the tone's amplitude, not noise
  EXPECT_GT(loud, 44100u * 2 * 0.3 * 0.5);  // about half of a sine's samples are loud, over its whole length
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Bytes the mixer has sent out since `counting` was set; the test waits on it instead of sleeping.
struct MixCount {
  std::mutex m;
  std::condition_variable cv;
  bool counting = false;
  size_t bytes = 0;
  static MixCount* current;
};
MixCount* MixCount::current = nullptr;

TEST_F(AudioTest, ALongClipStreamsLoopingAtItsPitchAndVolumeWithoutAWholeDeviceCopy) {
  const float seconds = AudioSystem::kStreamLongerThan + 1;
  WriteTone(dir / "sounds" / "music.wav", seconds);  // mono 22.05 kHz, like the music loops
  const std::filesystem::path out = dir / "mixed.raw";
  ScopedEnv disk("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  MixCount count;
  MixCount::current = &count;
  ScopedDevice device;
  constexpr size_t kBytesPerSecond = 44100 * 4;  // 16-bit stereo
  {
    AudioSystem audio;
    ASSERT_EQ(audio.driver(), "disk");
    auto clip = audio.GetClip("music");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->streamed(), nullptr);
    EXPECT_NEAR(clip->length(), seconds, 0.01f);
    EXPECT_LT(clip->chunk()->alen, kBytesPerSecond) << "the device's form of the clip is never held whole";
    EXPECT_EQ(audio.GetClip("coinEat")->streamed(), nullptr) << "short clips stay whole";
    Mix_SetPostMix(
        [](void*, Uint8*, int len) {
          std::lock_guard<std::mutex> lock(MixCount::current->m);
          if (MixCount::current->counting) MixCount::current->bytes += static_cast<size_t>(len);
          MixCount::current->cv.notify_all();
        },
        nullptr);
    const int channel = audio.Play(*clip, 0.5f, true, 1);
    ASSERT_GE(channel, 0);
    {
      std::lock_guard<std::mutex> lock(count.m);
      count.counting = true;
    }
    ASSERT_EQ(audio.Playing().size(), 1u);
    EXPECT_EQ(audio.Playing()[0].clip, "music");
    std::unique_lock<std::mutex> lock(count.m);
    const auto enough = static_cast<size_t>((seconds + 2.5f) * kBytesPerSecond);
    bool done = count.cv.wait_for(lock, std::chrono::seconds(30), [&] { return count.bytes >= enough; });
    lock.unlock();
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_TRUE(done) << "the mixer stalled";
    EXPECT_TRUE(audio.IsPlaying(channel, 1)) << "a loop plays on past its end";
    audio.StopChannel(channel, 1);
    EXPECT_FALSE(audio.IsPlaying(channel, 1));
  }
  AudioSystem::CloseDevice();
  MixCount::current = nullptr;

  std::ifstream in(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
  const size_t frames = bytes.size() / 4;
  size_t first = 0;
  while (first < frames && std::abs(static_cast<int>(samples[first * 2])) < 1000) ++first;
  // One second in the first pass and one after the loop point: the tone, at half its amplitude.
  for (float from : {1.0f, seconds + 0.5f}) {
    const size_t begin = first + static_cast<size_t>(from * 44100);
    ASSERT_LE(begin + 44100, frames) << "from " << from << " s";
    int peak = 0;
    int crossings = 0;
    for (size_t i = begin; i < begin + 44100; ++i) {
      const int left = samples[i * 2];
      peak = std::max(peak, std::abs(left));
      if (i > begin && (samples[(i - 1) * 2] < 0) != (left < 0)) ++crossings;
      EXPECT_EQ(left, samples[i * 2 + 1]) << "a mono clip sounds the same on both sides";
      if (left != samples[i * 2 + 1]) break;
    }
    EXPECT_NEAR(peak, 6000, 400) << "from " << from << " s";
    EXPECT_NEAR(crossings, 880, 10) << "440 Hz from " << from << " s";
  }
}

}  // namespace
}  // namespace engine::test
