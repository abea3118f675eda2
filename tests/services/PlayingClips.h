#pragma once
// Which clips the mixer is playing now, read from the audio service's channels (it keeps no history). Only
// clips among the candidate names are named.

#include <SDL_mixer.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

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
  std::vector<PlayingClip> out;
  for (const engine::PlayingSound& s : audio.Playing()) {
    const bool known = std::find(candidates.begin(), candidates.end(), s.clip) != candidates.end();
    out.push_back({known ? s.clip : std::string("?"), s.volume});
  }
  return out;
}

}  // namespace services::test
