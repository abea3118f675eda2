#pragma once
// The game's music: looping tracks per mood, composed from a chord progression and a seeded melody, rendered
// with the same synthesiser as the clips. A track is exactly a whole number of bars long and the notes that
// ring past its end are folded back onto its start, so it loops without a seam.

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

/// One looping track: its file name (without .wav), tempo and length.
struct Track {
  std::string name;
  int bpm = 120;
  int bars = 16;
  /// Renders the loop from a seeded noise source (drums' noise, the melody's choices).
  Clip (*build)(const Track& track, Noise& noise);
  /// Length of the loop in seconds.
  double seconds() const { return bars * 4 * 60.0 / bpm; }
};

/// Every track the game plays: "musicMenu" (screens) and "musicPlay" (in play).
const std::vector<Track>& Tracks();

}  // namespace soundgen
