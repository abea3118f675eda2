// bw-soundgen [output folder] [--only name]: writes every clip of the game as <name>.wav (44.1 kHz, 16-bit,
// mono) and every music loop (22.05 kHz IMA ADPCM, mono) into the folder (default: assets/sounds of the
// working directory). Each has its own seed, derived from its name, so regenerating one never changes another.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Music.h"
#include "Voices.h"
#include "WavWriter.h"

namespace {

// FNV-1a: a stable seed per clip name.
uint64_t SeedOf(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = "assets/sounds";
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "-h" || arg == "--help") {
      std::printf("usage: bw-soundgen [output folder] [--only clipName]\n");
      return 0;
    } else {
      out = arg;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int written = 0;
  for (const soundgen::Voice& voice : soundgen::Voices()) {
    if (!only.empty() && voice.name != only) continue;
    soundgen::Noise noise(SeedOf(voice.name));
    const soundgen::Clip clip = voice.build(noise);
    const std::filesystem::path file = out / (voice.name + ".wav");
    if (!soundgen::WriteWav(file, clip)) {
      std::fprintf(stderr, "bw-soundgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%-16s %5.3f s  %s\n", voice.name.c_str(), clip.seconds(), file.string().c_str());
    ++written;
  }
  for (const soundgen::Track& track : soundgen::Tracks()) {
    if (!only.empty() && track.name != only) continue;
    soundgen::Noise noise(SeedOf(track.name));
    const soundgen::Clip clip = track.build(track, noise);
    const std::filesystem::path file = out / (track.name + ".wav");
    if (!soundgen::WriteAdpcmWav(file, clip)) {
      std::fprintf(stderr, "bw-soundgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%-16s %5.3f s  %s (loop)\n", track.name.c_str(), clip.seconds(), file.string().c_str());
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "bw-soundgen: no clip named '%s'\n", only.c_str());
    return 1;
  }
  return 0;
}
