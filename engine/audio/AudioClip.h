#pragma once
// A sound ready to be played any number of times at once. A short one is loaded into memory in the output
// device's format; a long one (music) keeps only its file's own samples (mono 22.05 kHz, a tenth of the
// device's form) and is converted while it plays. In a silent mix only its name and length are kept.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// A long clip's samples as its file holds them (after decoding), with their SDL audio format.
struct StreamedSamples {
  std::vector<uint8_t> bytes;
  int frequency = 0;
  uint16_t format = 0;  // an SDL_AudioFormat
  int channels = 0;
};

class AudioClip {
 public:
  /// Takes ownership of a loaded chunk (null for a clip of a silent mix). A streamed clip's chunk is a short
  /// silent carrier that holds its channel while the samples are mixed in.
  AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds,
            std::shared_ptr<const StreamedSamples> streamed = nullptr);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The clip's name (its file name without extension).
  const std::string& name() const { return name_; }
  /// Duration in seconds.
  float length() const { return length_; }
  /// The mixer's sample data; null in a silent mix.
  Mix_Chunk* chunk() const { return chunk_; }
  /// A long clip's own samples, converted as it plays; null for a clip held in the device's format.
  const std::shared_ptr<const StreamedSamples>& streamed() const { return streamed_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_;
  float length_;
  std::shared_ptr<const StreamedSamples> streamed_;
};

}  // namespace engine
