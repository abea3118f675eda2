// Collectibles through the whole game with the shipped levels: a bonus level pays its flying coins and
// its chest beyond the medal reward, and a normal level's record carries the share of coins eaten.

#include <fstream>

#include "scoring/CoinConfig.h"
#include "tests/app/ScenarioFixture.h"

namespace {

// Adds a reader for the analytics file that a run leaves in the fixture's directory, for tests
// that need an event's parameters and not just its name.
class CollectiblesScenarioTest : public app_test::ScenarioFixture {
 protected:
  // The params of the engine analytics' events named `name`, oldest first.
  std::vector<nlohmann::json> EventParams(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "analytics-engine.jsonl");
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a line that is not JSON gives a discarded value. The
      // is_object() test then skips it, and has to come first because value() throws on anything
      // but an object.
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("event", "") == name) out.push_back(j["params"]);
    }
    return out;
  }
};

TEST_F(CollectiblesScenarioTest, OnABonusLevelTheCoinsAndTheChestPayFarMoreThanTheMedals) {
  const nlohmann::json report = Play("bonus-level-coins.json");
  ASSERT_TRUE(report.contains("levels"));
  const nlohmann::json& levels = report["levels"];
  ASSERT_EQ(levels.size(), 2u);
  const nlohmann::json& bonus = levels[1];
  EXPECT_EQ(bonus["type"], "Bonus");
  ASSERT_GE(bonus["cheerleaders"].size(), 1u);
  const nlohmann::json& first = bonus["cheerleaders"][0];
  EXPECT_EQ(first["outcome"], "stacked");
  int coinsTouched = 0;
  for (const nlohmann::json& c : first["collisions"]) {
    // A prefix test: "Coin (3)" counts, "GoldCoin" does not.
    if (c.value("hitObject", "").rfind("Coin", 0) == 0) ++coinsTouched;
  }
  // The expected amounts come from the game's own configuration, so retuning the rewards does not
  // break the test.
  const CoinConfig* config = CoinConfig::Instance();
  ASSERT_NE(config, nullptr);
  const int coin = config->CalculateFreeCoin(0, Level::Type::Bonus);
  const int chest = config->CalculateBonusChestCoin(0);
  const int medals = config->CalculateMedalRewards({MedalType::None}, 0, Level::Type::Bonus);
  const int balance = report["prefs"]["COIN"];
  EXPECT_GT(coinsTouched, 10) << "the coins she passed flew to her";
  // An exact sum: 12 coins at 5 each and a chest of 50 must give 12 * 5 + 50 = 110. A coin paid
  // twice, or any other payment on top, fails here.
  EXPECT_EQ(balance, coinsTouched * coin + chest) << "every coin once, and the chest once";
  EXPECT_GT(balance, medals);
  EXPECT_EQ(report["prefs"].value("LEVEL_STACKED", ""), "") << "a bonus level keeps no checkpoint";
}

TEST_F(CollectiblesScenarioTest, AWonNormalLevelReportsTheShareOfCoinsEaten) {
  const nlohmann::json report = Play("win-first-level.json");
  ASSERT_EQ(report["levels"][0]["result"], "won");
  const std::vector<nlohmann::json> complete = EventParams("level_complete");
  // Exactly one event, which also makes reading the first entry below valid.
  ASSERT_EQ(complete.size(), 1u);
  ASSERT_TRUE(complete[0].contains("coin-eat-ratio"));
  const float ratio = complete[0]["coin-eat-ratio"];
  EXPECT_GT(ratio, 0.0f);
  // The upper bound is inclusive, since eating every coin gives 1, while a ratio of 0 fails the
  // line above.
  EXPECT_LE(ratio, 1.0f);
  const int coins = report["prefs"]["COIN"];
  EXPECT_GT(coins, 0);
}

}  // namespace
