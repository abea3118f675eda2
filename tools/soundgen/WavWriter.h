#pragma once
// Writes mono WAV files: 16-bit PCM for the clips, 4-bit IMA ADPCM at half the rate for the music (a quarter
// of the bytes at half the rate: a half-minute loop in about 350 KB).

#include <filesystem>

#include "Synth.h"

namespace soundgen {

/// Writes `clip` (clamped to -1..1) as a 44.1 kHz 16-bit mono WAV; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Clip& clip);

/// Samples per ADPCM block of the music files; every loop is a whole number of blocks at 22.05 kHz (441
/// divides a beat at 100 and at 120 bpm), so the decoder never meets a short last block.
constexpr int kAdpcmBlockSamples = 441;

/// Writes `clip` at 22.05 kHz (every second sample after a half-band average) as IMA ADPCM, padded with
/// silence to whole blocks; false when the file cannot be written.
bool WriteAdpcmWav(const std::filesystem::path& file, const Clip& clip);

}  // namespace soundgen
