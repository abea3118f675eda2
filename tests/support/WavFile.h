#pragma once
// Writes the small sound files audio tests load: mono 16-bit PCM WAV, the format every mixer reads.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace support {

/// Writes `samples` (signed 16-bit, one channel) at `rate` samples per second as a WAV file.
void WriteMonoWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int rate);

}  // namespace support
