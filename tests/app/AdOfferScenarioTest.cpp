// The shipped scripts that take the ad offers, played through the whole game on the desktop ad network.

#include <string>

#include "services/AdsCore.h"
#include "tests/app/ScenarioFixture.h"

namespace {

// Adds an ordered search over event names: starting each search where the last one ended shows
// that one event came after another.
class AdOfferScenarioTest : public app_test::ScenarioFixture {
 protected:
  // Where `name` first occurs after position `from` (npos when it does not).
  static size_t Find(const std::vector<std::string>& events, const std::string& name, size_t from = 0) {
    // The entry at `from` itself is examined too. The chained searches below still move forward,
    // because each one looks for a different name than the one it starts on.
    for (size_t i = from; i < events.size(); ++i) {
      if (events[i] == name) return i;
    }
    return std::string::npos;
  }
};

TEST_F(AdOfferScenarioTest, WinningTheFirstLevelAndWatchingTheX5AdPaysFiveTimesItsCoinsThenPlaysTheNext) {
  const nlohmann::json report = Play("take-x5-offer.json");
  ASSERT_TRUE(report.contains("levels"));
  const nlohmann::json& levels = report["levels"];
  // Asserted rather than expected, because the first two entries are read right after.
  ASSERT_GE(levels.size(), 2u) << "the next level was started";
  EXPECT_EQ(levels[0]["result"], "won");
  EXPECT_EQ(levels[1]["index"], 1);
  const nlohmann::json& prefs = report["prefs"];
  EXPECT_NE(prefs.value(QuorvinExtra::AdsCore::kRewardCompleteLastKey, std::string()), "");
  // The level paid its reward at the win and four times more for the ad; nothing else paid coins.
  // Reaching the second level also pays the first daily coin, as a welcome.
  bool paidFive = false;
  // Stays 0 when the log has no daily coin line, so the subtraction below then changes nothing.
  int daily = 0;
  for (const nlohmann::json& line : report["log"]) {
    const std::string text = line["text"];
    paidFive = paidFive || text.find("Reward ads watched: x5") != std::string::npos;
    if (const size_t at = text.find("Receive DailyCoin: "); at != std::string::npos) {
      // std::stoi stops at the first character after the digits, so any text behind the amount is
      // ignored. A later line replaces the amount; it is not added.
      daily = std::stoi(text.substr(at + std::string("Receive DailyCoin: ").size()));
    }
  }
  EXPECT_TRUE(paidFive);
  // With the daily coin taken out, the win and the ad leave five equal shares: a reward of 20
  // gives 20 + 4 * 20 = 100. The test needs no reward figure, only a positive multiple of five.
  const int won = prefs.value("COIN", 0) - daily;
  EXPECT_GT(won, 0);
  EXPECT_EQ(won % 5, 0) << "five times the level's reward: " << won;

  const std::vector<std::string> events = AnalyticsEvents();
  const size_t complete = Find(events, "level_complete");
  // A missing event restarts the next search at 0. Passing npos on would end that search at once
  // and make each later event look missing too, hiding which one really failed.
  const size_t seek = Find(events, "seek_rewarded_ads", complete == std::string::npos ? 0 : complete);
  const size_t watch = Find(events, "watch_rewarded_ads", seek == std::string::npos ? 0 : seek);
  const size_t start = Find(events, "level_start", watch == std::string::npos ? 0 : watch);
  EXPECT_NE(complete, std::string::npos);
  EXPECT_NE(seek, std::string::npos) << "the ad was sought after the win";
  EXPECT_NE(watch, std::string::npos) << "and watched";
  EXPECT_NE(start, std::string::npos) << "then the next level started";
}

TEST_F(AdOfferScenarioTest, ACrashOnTheSecondLevelIsSkippedByAWatchedAdAndTheNextRoundFollows) {
  const nlohmann::json report = Play("skip-with-an-ad.json");
  ASSERT_TRUE(report.contains("levels"));
  const nlohmann::json& levels = report["levels"];
  ASSERT_GE(levels.size(), 3u) << "the first level, the crashed second, and the second again by the skip";
  EXPECT_EQ(levels[0]["result"], "won");
  EXPECT_EQ(levels[1]["index"], 1);
  EXPECT_EQ(levels[1]["result"], "lost");
  // The report holds one entry for each play, not for each level, so index 1 appears twice: first
  // lost, then played again for the skip.
  EXPECT_EQ(levels[2]["index"], 1) << "the skip plays the same level";
  const nlohmann::json& again = levels[2]["cheerleaders"];
  ASSERT_GE(again.size(), 2u) << "the skipped cheerleader, then the next round's";
  EXPECT_EQ(again[0]["outcome"], "stacked");
  EXPECT_EQ(again[0]["medal"], "None") << "a skip stacks her without a medal";
  EXPECT_NE(report["prefs"].value(QuorvinExtra::AdsCore::kRewardCompleteLastKey, std::string()), "");
  const std::vector<std::string> events = AnalyticsEvents();
  // Only the presence of the event is checked here, not its place among the others.
  EXPECT_NE(Find(events, "watch_rewarded_ads"), std::string::npos);
}

}  // namespace
