#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {
namespace {

// RIFF is little-endian; write byte by byte so the file is the same on any host.
void U32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void U16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Clip& clip) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  U32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  U32(out, 16);
  U16(out, 1);  // PCM
  U16(out, 1);  // mono
  U32(out, kRate);
  U32(out, kRate * 2);
  U16(out, 2);
  U16(out, 16);
  out.write("data", 4);
  U32(out, dataBytes);
  for (float s : clip.samples) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    U16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace soundgen
