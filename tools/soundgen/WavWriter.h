#pragma once
// Writes 16-bit PCM mono WAV files.

#include <filesystem>

#include "Synth.h"

namespace soundgen {

/// Writes `clip` (clamped to -1..1) as a 44.1 kHz 16-bit mono WAV; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Clip& clip);

}  // namespace soundgen
