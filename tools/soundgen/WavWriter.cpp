/*
 * Turns a clip of float samples into a complete mono WAV file, as plain 16-bit PCM or as IMA ADPCM
 * at half the rate. Both writers work out the chunk sizes before writing, so the header goes out
 * once and the stream never seeks back. The ADPCM path filters and halves the samples, pads them
 * to whole blocks, then writes each block as a small header plus nibbles from Encode. Encode
 * repeats the decoder's arithmetic, so samples must pass through it in playing order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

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

constexpr int kStep[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole nibble; bit 3 is only the sign, so the two halves are equal. Magnitudes 0
// to 3 lower the step index, larger ones raise it.
constexpr int kIndexShift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// One IMA ADPCM step: the nibble that best follows `sample`, updating the decoder's state as it will.
uint8_t Encode(int sample, int& predictor, int& index) {
  int diff = sample - predictor;
  uint8_t nibble = 0;
  if (diff < 0) {
    nibble = 8;
    diff = -diff;
  }
  int step = kStep[index];
  // The decoder adds an eighth of the step whatever the bits say, so delta starts there. Sample
  // 100 with predictor 0 and index 0 has step 7: delta is 0 + 7 + 3 + 1 = 11, giving nibble 7,
  // predictor 11 and index 8.
  int delta = step >> 3;
  if (diff >= step) nibble |= 4, diff -= step, delta += step;
  step >>= 1;
  if (diff >= step) nibble |= 2, diff -= step, delta += step;
  step >>= 1;
  if (diff >= step) nibble |= 1, delta += step;
  predictor = std::clamp(predictor + ((nibble & 8) ? -delta : delta), -32768, 32767);
  index = std::clamp(index + kIndexShift[nibble], 0, 88);
  return nibble;
}

}  // namespace

bool WriteAdpcmWav(const std::filesystem::path& file, const Clip& clip) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  constexpr int kHalfRate = kRate / 2;
  std::vector<int> pcm;
  for (size_t i = 0; i < clip.samples.size(); i += 2) {
    const float a = clip.samples[i];
    const float b = i + 1 < clip.samples.size() ? clip.samples[i + 1] : 0.0f;
    // The first sample's left neighbour is the clip's last one, as when a loop comes round. An
    // empty clip never enters this loop, so back() has an element.
    const float prev = i > 0 ? clip.samples[i - 1] : clip.samples.back();
    pcm.push_back(
        static_cast<int>(std::lround(std::clamp(0.25f * prev + 0.5f * a + 0.25f * b, -1.0f, 1.0f) * 32767.0f)));
  }
  while (pcm.size() % kAdpcmBlockSamples != 0) pcm.push_back(0);
  const uint32_t blocks = static_cast<uint32_t>(pcm.size() / kAdpcmBlockSamples);
  // The first sample sits whole in the 4-byte block header; the other 440 pack two to a byte, so 4
  // + 220 = 224.
  const uint16_t blockAlign = 4 + (kAdpcmBlockSamples - 1) / 2;
  const uint32_t dataBytes = blocks * blockAlign;
  out.write("RIFF", 4);
  U32(out, 4 + (8 + 20) + (8 + 4) + (8 + dataBytes));
  out.write("WAVEfmt ", 8);
  U32(out, 20);
  U16(out, 0x11);  // IMA ADPCM
  U16(out, 1);
  U32(out, kHalfRate);
  // Multiplied before dividing, since 224 / 441 alone would be 0 in integers: 22050 * 224 / 441 =
  // 11200 bytes per second.
  U32(out, static_cast<uint32_t>(kHalfRate) * blockAlign / kAdpcmBlockSamples);
  U16(out, blockAlign);
  U16(out, 4);
  U16(out, 2);
  U16(out, kAdpcmBlockSamples);
  out.write("fact", 4);
  U32(out, 4);
  U32(out, static_cast<uint32_t>(pcm.size()));
  out.write("data", 4);
  U32(out, dataBytes);
  // Kept outside the block loop so the step size reached in one block carries into the next; the
  // predictor restarts from each block's first sample.
  int index = 0;
  for (uint32_t b = 0; b < blocks; ++b) {
    const int* s = pcm.data() + static_cast<size_t>(b) * kAdpcmBlockSamples;
    int predictor = s[0];
    U16(out, static_cast<uint16_t>(static_cast<int16_t>(predictor)));
    out.put(static_cast<char>(index));
    out.put(0);
    for (int k = 1; k < kAdpcmBlockSamples; k += 2) {
      const uint8_t lo = Encode(s[k], predictor, index);
      const uint8_t hi = Encode(s[k + 1], predictor, index);
      // The earlier sample goes in the low nibble.
      out.put(static_cast<char>(lo | (hi << 4)));
    }
  }
  return static_cast<bool>(out);
}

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
    // Clamping before scaling keeps the result within -32767..32767, so the narrowing to 16 bits
    // cannot wrap.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    U16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace soundgen
