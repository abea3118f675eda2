/*
 * Writes a 44-byte WAV header field by field and then the samples, without an audio library.
 */
#include "tests/support/WavFile.h"

#include <fstream>

namespace support {

void WriteMonoWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int rate) {
  const auto count = static_cast<uint32_t>(samples.size());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // Counts everything after this field: 4 bytes "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples. 100 samples give 236.
  u32(36 + count * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);  // bytes per second
  u16(2);                                // bytes per frame
  u16(16);
  out.write("data", 4);
  u32(count * 2);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
}

}  // namespace support
