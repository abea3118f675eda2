#pragma once
// Which clips the mixer is playing now, read from SDL_mixer's channels (the engine's audio service keeps no
// history). Only clips loaded through the AudioSystem under one of the candidate names can be named.

#include <SDL_mixer.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace services::test {

/// A clip playing on a mixer channel, with the channel's volume (0..128).
struct PlayingClip {
  std::string name;
  int volume;
  bool operator==(const PlayingClip&) const = default;
};

inline void PrintTo(const PlayingClip& c, std::ostream* os) { *os << c.name << " at volume " << c.volume; }

/// The clips playing now, in channel order, among `candidates`.
inline std::vector<PlayingClip> PlayingClips(engine::AudioSystem& audio, const std::vector<std::string>& candidates) {
  std::map<const Mix_Chunk*, std::string> byChunk;
  for (const std::string& name : candidates) {
    if (auto clip = audio.GetClip(name)) byChunk[clip->chunk()] = name;
  }
  std::vector<PlayingClip> out;
  const int channels = Mix_AllocateChannels(-1);
  for (int ch = 0; ch < channels; ++ch) {
    if (!Mix_Playing(ch)) continue;
    auto it = byChunk.find(Mix_GetChunk(ch));
    out.push_back({it == byChunk.end() ? std::string("?") : it->second, Mix_Volume(ch, -1)});
  }
  return out;
}

}  // namespace services::test
