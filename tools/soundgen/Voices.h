#pragma once
// The recipes of the game's clips, one per SoundResources slot, named as the files they become.

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

/// One clip recipe: its file name (without .wav) and how to build it from a seeded noise source.
struct Voice {
  std::string name;
  Clip (*build)(Noise& noise);
};

/// Every clip the game plays.
const std::vector<Voice>& Voices();

}  // namespace soundgen
