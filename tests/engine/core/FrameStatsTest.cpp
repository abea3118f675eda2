// Frame stats: off by default; when on, every stage of every frame is timed and the stats file gives each
// stage's median and 95th percentile. No figure here depends on how fast the machine is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

using Stage = FrameStats::Stage;

TEST(FrameStatsTest, MedianAndPercentileInterpolateBetweenRanks) {
  FrameStats stats;
  for (int ms = 100; ms >= 1; --ms) {  // out of order on purpose
    stats.BeginFrame();
    stats.Add(Stage::Input, ms / 1000.0);
    stats.Add(Stage::Input, 0.0);    // a second timing in the same frame adds up
    stats.Add(Stage::Render, -1.0);  // a clock that went backwards counts as nothing
  }
  EXPECT_EQ(stats.frames(), 100);
  const FrameStats::Summary input = stats.Summarize(Stage::Input);
  EXPECT_NEAR(input.median, 50.5, 1e-4);
  EXPECT_NEAR(input.p95, 95.05, 1e-4);
  EXPECT_NEAR(input.max, 100, 1e-4);
  const FrameStats::Summary render = stats.Summarize(Stage::Render);
  EXPECT_EQ(render.median, 0);
  EXPECT_EQ(render.max, 0);
  EXPECT_EQ(FrameStats().Summarize(Stage::Input).median, 0) << "no frames: zeros, no crash";
}

class FrameStatsRunTest : public CoreFixture {
 protected:
  ~FrameStatsRunTest() override {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("bw-stats-" + std::to_string(getpid()) + ".json");
};

TEST_F(FrameStatsRunTest, OffByDefault) {
  EXPECT_EQ(engine.stats(), nullptr);
  Step(3);
  EXPECT_EQ(engine.stats(), nullptr);
}

TEST_F(FrameStatsRunTest, EveryStageIsWrittenWithSaneFigures) {
  // Some work in each stage, so the clock has something to see.
  volatile double sink = 0;
  auto work = [&sink] {
    for (int i = 0; i < 2000; ++i) sink = sink + i * 0.5;
  };
  for (FrameStage stage : {FrameStage::Input, FrameStage::PhysicsStep, FrameStage::Update, FrameStage::Tweens,
                           FrameStage::LateTweens, FrameStage::Render}) {
    engine.AddHook(stage, work);
  }
  Step(2);  // before stats are on: not counted
  engine.EnableStats();
  ASSERT_NE(engine.stats(), nullptr);
  Step(40);
  ASSERT_TRUE(engine.stats()->Write(file));

  std::ifstream in(file);
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << "the stats file is JSON";
  EXPECT_EQ(json.at("frames"), 40);
  EXPECT_EQ(json.at("unit"), "ms");
  const nlohmann::json& stages = json.at("stages");
  EXPECT_EQ(stages.size(), static_cast<size_t>(FrameStats::kStageCount));
  for (int i = 0; i < FrameStats::kStageCount; ++i) {
    const std::string name(FrameStats::Name(static_cast<Stage>(i)));
    SCOPED_TRACE(name);
    ASSERT_TRUE(stages.contains(name));
    const double median = stages[name].at("median"), p95 = stages[name].at("p95"), max = stages[name].at("max");
    EXPECT_GE(median, 0);
    EXPECT_GE(p95, median);
    EXPECT_GE(max, p95);
    // A frame contains each of its stages, so no stage's order statistic can pass the frame's.
    EXPECT_LE(median, stages["frame"].at("median").get<double>());
  }
  // Physics runs inside the fixed steps, frame by frame.
  EXPECT_LE(stages["physics"].at("median").get<double>(), stages["fixedSteps"].at("median").get<double>());
  EXPECT_LE(stages["physics"].at("p95").get<double>(), stages["fixedSteps"].at("p95").get<double>());
  EXPECT_EQ(stages["swap"].at("max"), 0) << "a headless frame swaps nothing";
  EXPECT_GT(stages["frame"].at("max").get<double>(), 0);
}

TEST_F(FrameStatsRunTest, TheFirstFrameOfEachLoadedSceneIsStamped) {
  SceneManager::Register("StatsNext", [](Scene&) { GameObject::Create("in-next"); });
  engine.EnableStats();
  const double before = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  Step(2);
  SceneManager::LoadScene("StatsNext");  // loads at the end of frame 3
  Step(3);
  const FrameStats& stats = *engine.stats();
  EXPECT_GE(stats.firstFrameShown(), before);
  ASSERT_EQ(stats.scenes().size(), 1u);
  EXPECT_EQ(stats.scenes()[0].name, "StatsNext");
  EXPECT_EQ(stats.scenes()[0].frame, 4);
  EXPECT_GE(stats.scenes()[0].shown, stats.firstFrameShown());

  ASSERT_TRUE(stats.Write(file));
  std::ifstream in(file);
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  ASSERT_EQ(json.at("scenes").size(), 1u);
  EXPECT_EQ(json["scenes"][0].at("name"), "StatsNext");
  EXPECT_EQ(json["scenes"][0].at("frame"), 4);
  EXPECT_NEAR(json["scenes"][0].at("shown").get<double>(), stats.scenes()[0].shown, 1e-5);
  EXPECT_NEAR(json.at("firstFrameShown").get<double>(), stats.firstFrameShown(), 1e-5);
}

TEST_F(FrameStatsRunTest, AnUnwritableFileIsReportedNotFatal) {
  engine.EnableStats();
  Step(2);
  Log::ClearRunLog();
  EXPECT_FALSE(engine.stats()->Write(std::filesystem::temp_directory_path() / "no-such-dir" / "x" / "stats.json"));
  ASSERT_FALSE(Log::RunLog().empty());
  EXPECT_NE(Log::RunLog().back().text.find("stats.json"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
