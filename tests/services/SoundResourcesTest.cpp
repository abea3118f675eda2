// The committed sound table loads cleanly and every clip it names is a committed, playable-format WAV: the
// one-shots 16-bit PCM at 44.1 kHz, the music loops IMA ADPCM at 22.05 kHz that SDL decodes to whole bars.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/LoadReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "services/SoundResources.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

struct WavHeader {
  bool ok = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
};

WavHeader ReadHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[44] = {};
  WavHeader h;
  if (!in.read(head, sizeof head)) return h;
  auto u16 = [&](int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(head[at]) | static_cast<uint8_t>(head[at + 1]) << 8);
  };
  auto u32 = [&](int at) { return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16; };
  h.ok = std::string(head, 4) == "RIFF" && std::string(head + 8, 8) == "WAVEfmt ";
  h.format = u16(20);
  h.channels = u16(22);
  h.rate = u32(24);
  h.bits = u16(34);
  return h;
}

class SoundResourcesTest : public ServicesFixture {};

TEST_F(SoundResourcesTest, CommittedTableNamesACommittedClipForEverySlot) {
  engine::LoadReport report;
  auto table = SoundResources::Load(SoundResources::kAssetName, report);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(report.issues().empty()) << "first issue: "
                                       << (report.issues().empty() ? "" : report.issues()[0].ToString());
  const nlohmann::json slots = engine::FieldList<SoundResources>::Of().Write(*table);
  EXPECT_EQ(slots.size(), 27u);
  const std::filesystem::path sounds = std::filesystem::path(BW_SOURCE_DIR) / "assets" / "sounds";
  engine::Assets::SetRoot(std::filesystem::path(BW_SOURCE_DIR) / "assets");
  engine::AudioSystem silent(engine_);
  // Bars of 4 beats: 16 at 100 bpm on the screens, 16 at 120 bpm in play.
  const std::map<std::string, double> loops = {{"musicMenu", 16 * 4 * 0.6}, {"musicPlay", 16 * 4 * 0.5}};
  // The landing cheers and the win jingle may ring longer than the other one-shots.
  const std::set<std::string> longer = {"stack", "stackWin", "winFinal"};
  for (const auto& [slot, clip] : slots.items()) {
    SCOPED_TRACE(slot);
    ASSERT_TRUE(clip.is_string());
    const std::filesystem::path file = sounds / (clip.get<std::string>() + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const WavHeader h = ReadHeader(file);
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.channels, 1);
    const auto loop = loops.find(slot);
    if (loop != loops.end()) {
      EXPECT_EQ(h.format, 0x11);  // IMA ADPCM
      EXPECT_EQ(h.rate, 22050u);
      EXPECT_EQ(h.bits, 4);
      EXPECT_LT(std::filesystem::file_size(file), 512u * 1024u);
      const auto decoded = silent.GetClip(clip.get<std::string>());
      ASSERT_NE(decoded, nullptr) << "SDL decodes it";
      EXPECT_NEAR(decoded->length(), loop->second, 1e-3) << "a whole number of bars, so it loops in time";
      continue;
    }
    EXPECT_EQ(h.format, 1);  // PCM
    EXPECT_EQ(h.rate, 44100u);
    EXPECT_EQ(h.bits, 16);
    EXPECT_LT(std::filesystem::file_size(file), (longer.count(slot) ? 2.5 : 0.7) * 88200 + 64)
        << "one-shots stay short";
  }
  engine::Assets::SetRoot({});
}

}  // namespace
}  // namespace services::test
