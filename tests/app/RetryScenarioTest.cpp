// The shipped script of a lost level played again, and the timings the level events carry to analytics.

#include <cmath>
#include <fstream>
#include <string>

#include "services/AnalyticsData.h"
#include "tests/app/ScenarioFixture.h"

namespace {

class RetryScenarioTest : public app_test::ScenarioFixture {
 protected:
  // The params of every level event the engine's analytics back end wrote, oldest first.
  std::vector<nlohmann::json> LevelEventParams() const {
    std::vector<nlohmann::json> params;
    std::ifstream in(dir_ / "analytics-engine.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_object() || !j.contains("params")) continue;
      const std::string event = j.value("event", std::string());
      if (event.rfind("level_", 0) == 0) params.push_back(j["params"]);
    }
    return params;
  }
};

TEST_F(RetryScenarioTest, ALevelLostAndTheSkipDeclinedStartsOverWithItsObjectivesAndNothingPaid) {
  const nlohmann::json report = Play("fail-and-retry.json");
  ASSERT_TRUE(report.contains("levels"));
  EXPECT_EQ(report["scriptErrors"].size(), 0u) << "every button the script presses was there";
  ASSERT_EQ(report["levels"].size(), 3u);
  EXPECT_EQ(report["levels"][0]["result"], "won");
  EXPECT_EQ(report["levels"][1]["index"], 1);
  EXPECT_EQ(report["levels"][1]["result"], "lost");
  EXPECT_EQ(report["levels"][2]["index"], 1) << "the same level again";
  int declined = 0;
  for (const nlohmann::json& line : report["log"]) {
    if (line["text"].get<std::string>().find("Reward ads skipped: skip") != std::string::npos) ++declined;
  }
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(report["prefs"].value("LEVEL_LAST_FINISHED", -1), 0) << "the lost level counts as not finished";
}

// Level timings are single-precision: they go out as the shortest text that reads back as the same float
// ("0.21666667"), never widened to double ("0.21666666865348816").
TEST_F(RetryScenarioTest, LevelTimingsGoToAnalyticsInTheirSinglePrecisionForm) {
  Play("fail-and-retry.json");
  const std::vector<nlohmann::json> params = LevelEventParams();
  ASSERT_GE(params.size(), 4u) << "starts, a win and a loss";
  int inexact = 0;
  int timings = 0;
  for (const nlohmann::json& p : params) {
    for (const char* key : {"start_time", "duration"}) {
      if (!p.contains(key)) continue;
      ++timings;
      const double sent = p[key].get<double>();
      const float single = static_cast<float>(sent);
      EXPECT_EQ(sent, QuorvinExtra::AnalyticsFloat(single)) << key << " " << p[key].dump();
      if (static_cast<double>(single) != sent) ++inexact;
    }
  }
  EXPECT_GE(timings, 5);
  EXPECT_GE(inexact, 1) << "at least one timing (the first level starts at 13/60 s) is not exact in single precision";
}

}  // namespace
