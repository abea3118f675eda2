#pragma once
// A sound loaded into memory in the output device's format, ready to be played any number of times at once.
// In a silent mix only its name and length are kept (no samples).

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  /// Takes ownership of a loaded chunk (null for a clip of a silent mix).
  AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The clip's name (its file name without extension).
  const std::string& name() const { return name_; }
  /// Duration in seconds.
  float length() const { return length_; }
  /// The mixer's sample data; null in a silent mix.
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_;
  float length_;
};

}  // namespace engine
