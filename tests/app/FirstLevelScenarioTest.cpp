// A fresh player wins the first level with the shipped example script, through the whole game: boot
// scene, game scene, the level's rounds, the win sequence and the stored progress.

#include "tests/app/ScenarioFixture.h"

namespace {

class FirstLevelScenarioTest : public app_test::ScenarioFixture {};

TEST_F(FirstLevelScenarioTest, AFreshPlayerWinsTheFirstLevelWithEveryCheerleaderStacked) {
  const nlohmann::json report = Play("win-first-level.json");
  ASSERT_TRUE(report.contains("levels"));
  const nlohmann::json& levels = report["levels"];
  ASSERT_GE(levels.size(), 1u);
  const nlohmann::json& first = levels[0];
  EXPECT_EQ(first["index"], 0);
  EXPECT_EQ(first["type"], "Normal");
  EXPECT_EQ(first["result"], "won");
  // One member stands in the three-high tower from the start; the player stacks the other two.
  ASSERT_EQ(first["cheerleaders"].size(), 2u);
  for (const nlohmann::json& c : first["cheerleaders"]) {
    EXPECT_EQ(c["outcome"], "stacked");
    // The first level's medals: bronze from 1 flip, silver from 2, gold from 3.
    const int flips = c["flips"];
    const std::string expected = flips >= 3 ? "Gold" : flips == 2 ? "Silver" : flips == 1 ? "Bronze" : "None";
    EXPECT_EQ(c["medal"], expected);
    EXPECT_TRUE(c["collisions"].back().value("isStack", false));
  }
  EXPECT_EQ(report["prefs"]["LEVEL_LAST_FINISHED"], 0);
  EXPECT_EQ(report["prefs"]["LEVEL_STACKED"], "");
}

TEST_F(FirstLevelScenarioTest, AFirstStartBootsIntoTheFirstLevelWithNothingLostOrWon) {
  const nlohmann::json report = Play("first-start.json");
  ASSERT_TRUE(report.contains("levels"));
  ASSERT_EQ(report["levels"].size(), 1u);
  EXPECT_EQ(report["levels"][0]["index"], 0);
  EXPECT_EQ(report["levels"][0]["result"], "unfinished");
  EXPECT_EQ(report["prefs"].value("LEVEL_LAST_FINISHED", -1), -1);
}

}  // namespace
