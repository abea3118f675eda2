#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;

bool gUseDevice = false;
// The device's channels belong to one audio system at a time; another one made meanwhile plays silently.
const AudioSystem* gDeviceUser = nullptr;

const std::string kNoDriver;

uint32_t LittleEndian32(const char* p) {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) | static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}
uint16_t LittleEndian16(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

// The length in seconds of a wave file, from its header and chunk sizes alone: a silent mix needs nothing
// else, and decoding the music whole took a tenth of a headless run. Plain PCM (or float) samples and IMA
// ADPCM in whole blocks (the music) are read so; anything else (another codec, a chunk running past the end
// of the file, a partial frame or block, no format or data) gives nullopt, and the caller decodes the file
// as the device would, reporting what is wrong with it. The figure is the decoder's, to the last bit.
std::optional<float> WaveLengthFromHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 12> riff{};
  if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::error_code ec;
  const uintmax_t fileBytes = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0, samplesPerBlock = 0;
  uint32_t frequency = 0;
  for (uintmax_t at = 12; at + 8 <= fileBytes;) {
    std::array<char, 8> head{};
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(head.data(), head.size())) return std::nullopt;
    const uint32_t size = LittleEndian32(head.data() + 4);
    const uintmax_t body = at + 8;
    if (body + size > fileBytes) return std::nullopt;
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<char, 20> fmt{};
      if (size < 16 || !in.read(fmt.data(), std::min<std::streamsize>(size, fmt.size()))) return std::nullopt;
      tag = LittleEndian16(fmt.data());
      channels = LittleEndian16(fmt.data() + 2);
      frequency = LittleEndian32(fmt.data() + 4);
      blockAlign = LittleEndian16(fmt.data() + 12);
      bits = LittleEndian16(fmt.data() + 14);
      samplesPerBlock = size >= 20 ? LittleEndian16(fmt.data() + 18) : 0;
      if (channels == 0 || frequency == 0 || blockAlign == 0) return std::nullopt;
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      uint64_t frames = 0;
      if ((tag == 1 || tag == 3) && bits % 8 == 0 && blockAlign == bits / 8 * channels && size % blockAlign == 0) {
        frames = size / blockAlign;
      } else if (tag == 0x11 && bits == 4 && samplesPerBlock == (blockAlign - 4 * channels) * 2 / channels + 1 &&
                 blockAlign > 4 * channels && size % blockAlign == 0) {
        frames = static_cast<uint64_t>(size / blockAlign) * samplesPerBlock;
        bits = 16;  // decoded to 16-bit samples
      } else {
        return std::nullopt;  // no format before the data, or a form left to the decoder
      }
      const uint32_t bytesPerFrame = bits / 8 * channels;
      return static_cast<float>(frames * bytesPerFrame) / static_cast<float>(bytesPerFrame) /
             static_cast<float>(frequency);
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A streamed clip's channel plays a short silent carrier, looped; a channel effect writes the clip's
// samples over it, converted to the device's format on the way. The mixer applies the channel's volume
// after its effects, and removes the effect (freeing this) when the channel stops.
constexpr int kCarrierBytes = 16384;
constexpr Uint32 kFeedBytes = 4096;

struct StreamPlay {
  std::shared_ptr<const StreamedSamples> samples;
  SDL_AudioStream* stream = nullptr;
  size_t position = 0;
  bool loop = false;
  bool flushed = false;
};

void MixStreamed(int, void* out, int len, void* data) {
  auto* play = static_cast<StreamPlay*>(data);
  const std::vector<uint8_t>& bytes = play->samples->bytes;
  while (SDL_AudioStreamAvailable(play->stream) < len && !play->flushed) {
    if (play->position >= bytes.size()) {
      if (!play->loop) {
        SDL_AudioStreamFlush(play->stream);
        play->flushed = true;
        break;
      }
      play->position = 0;  // seamless: the converter carries on across the loop point
    }
    const size_t n = std::min<size_t>(kFeedBytes, bytes.size() - play->position);
    if (SDL_AudioStreamPut(play->stream, bytes.data() + play->position, static_cast<int>(n)) != 0) break;
    play->position += n;
  }
  const int got = std::max(0, SDL_AudioStreamGet(play->stream, out, len));
  if (got < len) std::memset(static_cast<uint8_t*>(out) + got, 0, static_cast<size_t>(len - got));
}

void StreamDone(int, void* data) {
  auto* play = static_cast<StreamPlay*>(data);
  SDL_FreeAudioStream(play->stream);
  delete play;
}

// A silent chunk in the device's format that owns its buffer.
Mix_Chunk* MakeCarrier() {
  auto* buffer = static_cast<Uint8*>(SDL_calloc(1, kCarrierBytes));
  if (!buffer) return nullptr;
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, kCarrierBytes);
  if (!chunk) {
    SDL_free(buffer);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
  return chunk;
}

}  // namespace

void AudioSystem::UseDevice(bool device) { gUseDevice = device; }

bool AudioSystem::usesDevice() { return gUseDevice; }

void AudioSystem::PrepareDevice() {
  if (gUseDevice) AudioDevice::OpenSoon();
}

void AudioSystem::CloseDevice() { AudioDevice::Close(); }

AudioSystem::AudioSystem(Engine& engine) : engine_(&engine) { Start(); }

AudioSystem::AudioSystem() { Start(); }

void AudioSystem::Start() {
  if (gUseDevice && gDeviceUser) {
    Log::Warning("Audio: another audio system holds the output device; this one plays silently");
  } else if (gUseDevice && AudioDevice::Open()) {
    device_ = true;
    gDeviceUser = this;
  }
  channels_ = device_ ? Mix_AllocateChannels(kInitialChannels) : kInitialChannels;
  owners_.assign(static_cast<size_t>(channels_), 0);
  if (!device_) silent_.resize(static_cast<size_t>(channels_));
  if (device_) Mix_MasterVolume(MIX_MAX_VOLUME);
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  gDeviceUser = nullptr;
  // The device outlives us (the next user skips the probing); our clips free their samples with us.
  if (AudioDevice::isOpen()) Mix_HaltChannel(-1);
  clips_.clear();
}

bool AudioSystem::deviceOpen() const { return device_ && AudioDevice::isOpen(); }

const std::string& AudioSystem::driver() const { return deviceOpen() ? AudioDevice::driver() : kNoDriver; }

double AudioSystem::Now() const { return engine_ ? engine_->time().realtimeSinceStartup : 0.0; }

std::shared_ptr<AudioClip> AudioSystem::LoadClipFile(const std::filesystem::path& file) {
  if (device_) {
    if (!AudioDevice::isOpen()) return nullptr;
    if (auto streamed = LoadStreamed(file)) return streamed;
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
  // Silent: only the clip's length is needed, from the header where it can be read there; otherwise the
  // file is decoded, to report a damaged one just as the device would.
  if (const std::optional<float> length = WaveLengthFromHeader(file))
    return std::make_shared<AudioClip>(file.stem().string(), nullptr, *length);
  SDL_AudioSpec wav;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &samples, &bytes)) {
    Log::Warning("Audio: cannot load '" + file.string() + "' (" + SDL_GetError() + "); it plays nothing");
    return nullptr;
  }
  SDL_FreeWAV(samples);
  const float bytesPerFrame = static_cast<float>(SDL_AUDIO_BITSIZE(wav.format) / 8 * std::max<int>(wav.channels, 1));
  const float length = wav.freq > 0 ? static_cast<float>(bytes) / bytesPerFrame / static_cast<float>(wav.freq) : 0;
  return std::make_shared<AudioClip>(file.stem().string(), nullptr, length);
}

std::shared_ptr<AudioClip> AudioSystem::LoadStreamed(const std::filesystem::path& file) {
  SDL_AudioSpec wav;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  // A file SDL cannot read is left to the mixer's loader, which reports it.
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &samples, &bytes)) return nullptr;
  const Uint32 bytesPerFrame = SDL_AUDIO_BITSIZE(wav.format) / 8 * std::max<Uint32>(wav.channels, 1);
  const float length = wav.freq > 0 ? static_cast<float>(bytes / bytesPerFrame) / static_cast<float>(wav.freq) : 0;
  if (length <= kStreamLongerThan) {
    SDL_FreeWAV(samples);
    return nullptr;
  }
  auto kept = std::make_shared<StreamedSamples>();
  kept->bytes.assign(samples, samples + (bytes / bytesPerFrame) * bytesPerFrame);
  kept->frequency = wav.freq;
  kept->format = wav.format;
  kept->channels = wav.channels;
  SDL_FreeWAV(samples);
  Mix_Chunk* carrier = MakeCarrier();
  if (!carrier) {
    Log::Warning("Audio: no memory to play '" + file.string() + "'; it plays nothing");
    return nullptr;
  }
  return std::make_shared<AudioClip>(file.stem().string(), carrier, length, std::move(kept));
}

int AudioSystem::PlayStreamed(int channel, const AudioClip& clip, bool loop) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const StreamedSamples& samples = *clip.streamed();
  SDL_AudioStream* stream = SDL_NewAudioStream(samples.format, static_cast<Uint8>(samples.channels), samples.frequency,
                                               format, static_cast<Uint8>(channels), frequency);
  if (!stream) {
    Log::Warning("Audio: cannot convert '" + clip.name() + "' (" + SDL_GetError() + ")");
    return -1;
  }
  // The effect goes on before the channel starts, so its first buffer already carries the clip; a channel
  // still sounding is stopped first, as starting on it would drop the new effect with the old sound.
  if (Mix_Playing(channel)) Mix_HaltChannel(channel);
  auto* play = new StreamPlay{clip.streamed(), stream, 0, loop, false};
  if (!Mix_RegisterEffect(channel, &MixStreamed, &StreamDone, play)) {
    StreamDone(channel, play);
    Log::Warning("Audio: cannot play '" + clip.name() + "' (" + Mix_GetError() + ")");
    return -1;
  }
  const int ticks = loop ? -1 : static_cast<int>(std::ceil(clip.length() * 1000.0f));
  if (Mix_PlayChannelTimed(channel, clip.chunk(), -1, ticks) < 0) {
    Mix_UnregisterEffect(channel, &MixStreamed);
    Log::Warning("Audio: cannot play '" + clip.name() + "' (" + Mix_GetError() + ")");
    return -1;
  }
  return channel;
}

std::shared_ptr<AudioClip> AudioSystem::GetClip(std::string_view name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::filesystem::path file = Assets::Root() / "sounds" / (std::string(name) + ".wav");
  std::shared_ptr<AudioClip> clip;
  if (device_ && !AudioDevice::isOpen()) {
    // Sounds are off (not even the dummy driver opened): nothing to load into, and nothing to report per clip.
  } else if (!std::filesystem::exists(file)) {
    Log::Warning("Audio: clip '" + std::string(name) + "' not found (" + file.string() + "); it plays nothing");
  } else {
    clip = LoadClipFile(file);
  }
  // Remember failures too, so a missing clip is reported once, not on every play.
  clips_.emplace(std::string(name), clip);
  return clip;
}

bool AudioSystem::SilentPlaying(int channel) const {
  const SilentChannel& c = silent_[static_cast<size_t>(channel)];
  return !c.name.empty() && (c.loop || Now() < c.end);
}

int AudioSystem::FreeChannel() {
  auto available = [&]() -> int {
    if (device_) return Mix_GroupAvailable(-1);
    for (int ch = 0; ch < channels_; ++ch) {
      if (!SilentPlaying(ch)) return ch;
    }
    return -1;
  };
  int channel = available();
  if (channel < 0 && channels_ < kMaxChannels) {
    const int more = std::min(channels_ * 2, kMaxChannels);
    channels_ = device_ ? Mix_AllocateChannels(more) : more;
    owners_.resize(static_cast<size_t>(channels_), 0);
    if (!device_) silent_.resize(static_cast<size_t>(channels_));
    channel = available();
  }
  if (channel >= 0) return channel;
  if (device_) return Mix_GroupOldest(-1);
  int oldest = -1;
  for (int ch = 0; ch < channels_; ++ch) {
    if (oldest < 0 || silent_[static_cast<size_t>(ch)].order < silent_[static_cast<size_t>(oldest)].order) oldest = ch;
  }
  return oldest;
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop, int owner) {
  if (device_ ? !AudioDevice::isOpen() || !clip.chunk() : clip.chunk() != nullptr) return -1;
  const int channel = FreeChannel();
  if (channel < 0 || channel >= channels_) return -1;
  if (device_) {
    // The volume is set before the sound starts: setting it after could let the first samples out too loud.
    Mix_Volume(channel, MixerVolume(volume));
    if (clip.streamed()) {
      if (PlayStreamed(channel, clip, loop) < 0) return -1;
    } else if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
      Log::Warning("Audio: cannot play '" + clip.name() + "' (" + Mix_GetError() + ")");
      return -1;
    }
  } else {
    silent_[static_cast<size_t>(channel)] = {clip.name(), MixerVolume(volume), loop, Now() + clip.length(), ++started_};
  }
  owners_[static_cast<size_t>(channel)] = owner;
  return channel;
}

void AudioSystem::Halt(int channel) {
  if (device_)
    Mix_HaltChannel(channel);
  else
    silent_[static_cast<size_t>(channel)].name.clear();
}

void AudioSystem::SetChannelVolume(int channel, int owner, float volume) {
  if (!IsPlaying(channel, owner)) return;
  if (device_)
    Mix_Volume(channel, MixerVolume(volume));
  else
    silent_[static_cast<size_t>(channel)].volume = MixerVolume(volume);
}

void AudioSystem::StopChannel(int channel, int owner) {
  if (IsPlaying(channel, owner)) Halt(channel);
}

void AudioSystem::StopOwner(int owner) {
  if (device_ && !AudioDevice::isOpen()) return;
  for (int ch = 0; ch < channels_; ++ch) {
    if (owners_[static_cast<size_t>(ch)] == owner && (device_ ? Mix_Playing(ch) != 0 : SilentPlaying(ch))) Halt(ch);
  }
}

bool AudioSystem::IsPlaying(int channel, int owner) const {
  if ((device_ && !AudioDevice::isOpen()) || channel < 0 || channel >= channels_) return false;
  if (owners_[static_cast<size_t>(channel)] != owner) return false;
  return device_ ? Mix_Playing(channel) != 0 : SilentPlaying(channel);
}

int AudioSystem::playingCount() const {
  if (device_) return AudioDevice::isOpen() ? Mix_Playing(-1) : 0;
  int count = 0;
  for (int ch = 0; ch < channels_; ++ch) count += SilentPlaying(ch) ? 1 : 0;
  return count;
}

std::vector<PlayingSound> AudioSystem::Playing() const {
  std::vector<PlayingSound> out;
  if (device_ && !AudioDevice::isOpen()) return out;
  for (int ch = 0; ch < channels_; ++ch) {
    if (device_) {
      if (!Mix_Playing(ch)) continue;
      const Mix_Chunk* chunk = Mix_GetChunk(ch);
      std::string name = "?";
      for (const auto& [clipName, clip] : clips_) {
        if (clip && clip->chunk() == chunk) name = clipName;
      }
      out.push_back({ch, name, Mix_Volume(ch, -1)});
    } else if (SilentPlaying(ch)) {
      const SilentChannel& c = silent_[static_cast<size_t>(ch)];
      out.push_back({ch, c.name, c.volume});
    }
  }
  return out;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (deviceOpen()) Mix_MasterVolume(MixerVolume(masterVolume_));
}

}  // namespace engine
