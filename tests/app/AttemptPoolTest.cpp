// Attempts played on the shared cores of a level check: a result comes back from a child process exactly
// as it was played (a damaged text is refused, so the attempt is played again instead of trusted), and a
// level searched with its batches spread over several cores reports exactly what a search on one core does.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/support/QuietLog.h"
#include "tools/levelbot/AttemptPool.h"
#include "tools/levelbot/LevelBot.h"

namespace {

TEST(AttemptPool, AResultComesBackBitForBitAndADamagedOneIsRefused) {
  AttemptPlayer::Result r;
  r.outcome = "crashed";
  r.medal = MedalType::Silver;
  r.flips = 3;
  r.flightsDone = 2;
  r.won = true;
  r.problem = "a \"quoted\" problem\n";
  r.flightStarts = {0.1 + 0.2, 1.0 / 3.0, 2.718281828459045};
  r.gameSeconds = 12.345678901234567;
  r.track = {"Trampoline", "SwingBar"};
  r.lastContact = "LeftFoot on Cheerleader";
  const std::string text = AttemptPool::Encode(r);
  AttemptPlayer::Result back;
  ASSERT_TRUE(AttemptPool::Decode(text, back));
  EXPECT_EQ(back.outcome, r.outcome);
  EXPECT_EQ(back.medal, r.medal);
  EXPECT_EQ(back.flips, r.flips);
  EXPECT_EQ(back.flightsDone, r.flightsDone);
  EXPECT_EQ(back.won, r.won);
  EXPECT_EQ(back.problem, r.problem);
  EXPECT_EQ(back.flightStarts, r.flightStarts);  // exact: the report sums these
  EXPECT_EQ(back.gameSeconds, r.gameSeconds);
  EXPECT_EQ(back.track, r.track);
  EXPECT_EQ(back.lastContact, r.lastContact);

  const std::string damaged[] = {
      "",
      text.substr(0, text.size() / 2),
      "[1, 2]",
      R"({"outcome": "stacked"})",
      std::string(text).replace(text.find("\"medal\":2"), 9, "\"medal\":7"),
      std::string(text).replace(text.find("\"flips\":3"), 9, "\"flips\":\"3\""),
  };
  for (const std::string& d : damaged) {
    SCOPED_TRACE(d);
    AttemptPlayer::Result untouched;
    untouched.outcome = "kept";
    EXPECT_FALSE(AttemptPool::Decode(d, untouched));
    EXPECT_EQ(untouched.outcome, "kept");
  }
}

TEST(AttemptPool, ALevelSearchedOnSeveralCoresReportsWhatOneCoreFinds) {
  support::QuietLog quiet;
  LevelSearch::Budget budget;
  budget.searchAttempts = 12;  // the first landing on the first level comes at the eleventh
  budget.improveAttempts = 0;
  budget.neighbours = 3;
  budget.humanPlayers = 3;  // and her landing moved to the middle of its window: results used in order
  LevelBot::Options one;
  one.budget = budget;
  LevelBot::Options three = one;
  three.jobs = 3;
  const nlohmann::json here = LevelBot::Check({{LevelType::Normal, 0}}, one);
  const nlohmann::json spread = LevelBot::Check({{LevelType::Normal, 0}}, three);
  ASSERT_EQ(here["levels"].size(), 1u);
  // Her neighbours and modelled players are the batches played at once: she must have been stacked.
  ASSERT_FALSE(here["levels"][0]["cheerleaders"].empty());
  ASSERT_TRUE(here["levels"][0]["cheerleaders"][0].value("stacked", false)) << here.dump();
  EXPECT_EQ(spread.dump(), here.dump());
  EXPECT_FALSE(AttemptPool::Shared()) << "the check closes its pool";
}

TEST(AttemptPool, AMedalHuntPlayedAheadOnFreeCoresKeepsTheOrderOfOneCore) {
  // The search and the medal hunt after her first landing play attempts one after another: with free
  // cores, the next ones are played ahead on a guess of each result, and only those the search really
  // draws after the real results may count.
  support::QuietLog quiet;
  LevelSearch::Budget budget;
  budget.searchAttempts = 12;
  budget.improveAttempts = 3;
  budget.neighbours = 0;
  budget.humanPlayers = 0;
  LevelBot::Options one;
  one.budget = budget;
  LevelBot::Options four = one;
  four.jobs = 4;
  const nlohmann::json here = LevelBot::Check({{LevelType::Normal, 0}}, one);
  const nlohmann::json ahead = LevelBot::Check({{LevelType::Normal, 0}}, four);
  ASSERT_EQ(here["levels"][0]["cheerleaders"].size(), 2u) << here.dump();
  // More attempts than the search may spend before a first landing: the hunt went on after hers.
  const nlohmann::json& second = here["levels"][0]["cheerleaders"][1];
  ASSERT_TRUE(second.value("stacked", false)) << here.dump();
  EXPECT_GT(second.value("attempts", 0), budget.searchAttempts) << here.dump();
  EXPECT_EQ(ahead.dump(), here.dump());
}

}  // namespace
