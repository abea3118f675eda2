// The level-checking bot against the real headless game: its replay of a known winning schedule wins the
// first level, its search keeps to a small budget and reports what it found, it reports a level that
// cannot be won (and a level that is not there) as not winnable, and its report lists every level asked
// for with its type, index and verdict, in order, whether the levels are searched here or in processes of
// their own. The full search of every shipped level runs in `check-levels` (scripts/test), with the
// release build: here it would take a minute for the first level alone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "game/GameBook.h"
#include "game/Level.h"
#include "scoring/StackConfigItem.h"
#include "tests/support/QuietLog.h"
#include "tools/levelbot/AttemptPlayer.h"
#include "tools/levelbot/LevelBot.h"
#include "tools/levelbot/LevelSearch.h"
#include "tools/levelbot/ScratchDataDirectory.h"

namespace {

class LevelBotTest : public ::testing::Test {
 protected:
  ~LevelBotTest() override {
    // Installed test assets must not outlive the test: the shipped ones load again on next use.
    for (const char* name : kInstalled) Level::Unload(name);
    StackConfigItem::Unload(kFarStack);
    GameBook::Unload(GameBook::kAssetName);
  }

  // Replaces the catalogue by one whose only normal level is `name`.
  static void InstallCatalogue(const std::string& name) {
    auto book = std::make_unique<GameBook>();
    book->levels.emplace_back(name);
    GameBook::Install(GameBook::kAssetName, std::move(book));
  }

  // Debug and sanitizer builds run the game several times slower: budgets stay small.
  static LevelSearch::Budget Small(int searchAttempts) {
    LevelSearch::Budget b;
    b.searchAttempts = searchAttempts;
    b.improveAttempts = 0;
    b.neighbours = 2;
    return b;
  }

  support::QuietLog quiet;
  static constexpr const char* kFarStack = "stacks/BotFarAway";
  static constexpr const char* kInstalled[] = {"levels/BotFarStack", "levels/BotNoMap"};
};

// A winning schedule per cheerleader of the first level, as `check-levels` found them (seconds from each
// flight's start). When the game's tuning moves, search it anew and take the schedules from the report:
//   brindlewick check-levels --level Normal:0 --json levels.json
HoldSchedule FirstLevelSchedule(int cheerleader) {
  HoldSchedule s;
  if (cheerleader == 0) {
    s.flights = {{0.20475543f, 1.03293276f, 1.10583961f},
                 {0.26448634f, 0.0f, 0.80067086f},
                 {0.49495870f, 1.05175626f, 0.48744690f}};
  } else {
    s.flights = {{0.37988579f, 0.99538064f, 0.44824538f},
                 {0.42767134f, 1.20216310f, 0.81666273f},
                 {0.24987351f, 0.0f, 1.53987622f}};
  }
  return s;
}

TEST_F(LevelBotTest, ReplayingAKnownScheduleWinsTheFirstLevel) {
  // The bot replays a normal level's cheerleaders one at a time from the stack checkpoint of the ones
  // before her, as its search does; the last landing must win the level.
  AttemptPlayer::Setup first;
  first.schedule = FirstLevelSchedule(0);
  const AttemptPlayer::Result a = AttemptPlayer::Play(first);
  EXPECT_TRUE(a.problem.empty()) << a.problem;
  ASSERT_EQ(a.outcome, "stacked") << "flights done " << a.flightsDone;
  EXPECT_FALSE(a.won) << "the level is only won once she is pressed on";
  EXPECT_EQ(a.track, (std::vector<std::string>{"Trampoline", "Trampoline"}));
  // The launch and one throw per pad: a flight start each.
  EXPECT_EQ(a.flightStarts.size(), 3u);
  EXPECT_GT(a.gameSeconds, 0.0);

  AttemptPlayer::Setup second;
  second.checkpoint = {a.medal};
  second.schedule = FirstLevelSchedule(1);
  second.finishLevel = true;
  const AttemptPlayer::Result b = AttemptPlayer::Play(second);
  EXPECT_TRUE(b.problem.empty()) << b.problem;
  EXPECT_EQ(b.outcome, "stacked") << "flights done " << b.flightsDone;
  EXPECT_TRUE(b.won);
}

TEST_F(LevelBotTest, ASmallSearchOfTheFirstLevelKeepsToItsBudgetAndReportsWhatItFound) {
  LevelSearch::Budget budget = Small(2);
  budget.neighbours = 1;
  const LevelSearch::Finding f = LevelSearch(LevelType::Normal, 0, budget).Run();
  EXPECT_EQ(f.name, "levels/Level01");
  EXPECT_EQ(f.track, (std::vector<std::string>{"Trampoline", "Trampoline"}));
  // The first level's tower has one free member; the player stacks two, and the search stops at the
  // first she cannot stack.
  ASSERT_GE(f.cheerleaders.size(), 1u);
  ASSERT_LE(f.cheerleaders.size(), 2u);
  int attempts = 0;
  for (const LevelSearch::CheerFinding& c : f.cheerleaders) {
    EXPECT_GE(c.attempts, 1);
    EXPECT_LE(c.attempts, budget.searchAttempts + budget.neighbours);
    EXPECT_GE(c.forgiveness, 0.0f);
    EXPECT_LE(c.forgiveness, 1.0f);
    // Stacked or not, she leaves the schedule the search would go on from.
    EXPECT_FALSE(c.schedule.flights.empty());
    attempts += c.attempts;
  }
  EXPECT_EQ(f.attempts, attempts);
  EXPECT_GT(f.gameSeconds, 0.0);
  if (f.winnable) {
    EXPECT_EQ(f.cheerleaders.size(), 2u);
    EXPECT_TRUE(f.problem.empty()) << f.problem;
  } else {
    EXPECT_FALSE(f.cheerleaders.back().stacked);
    EXPECT_NE(f.problem.find("no stacked landing in 2 attempts (the furthest: "), std::string::npos) << f.problem;
  }
}

TEST_F(LevelBotTest, AStackOutOfReachMakesTheLevelNotWinnable) {
  // Two slots 200 columns apart: the first to fill is the far one, some 200 units past the track's end.
  auto stack = std::make_unique<StackConfigItem>();
  stack->stackName = "BotFarAway";
  stack->positions = {{0, 0}, {200, 0}};
  StackConfigItem::Install(kFarStack, std::move(stack));
  auto level = std::make_unique<Level>();
  level->map = "MapLevel01";
  level->stackConfigItem = engine::AssetRef<StackConfigItem>(kFarStack);
  level->stackRequire = 2;
  Level::Install(kInstalled[0], std::move(level));
  InstallCatalogue(kInstalled[0]);

  // Each attempt flies her until the round's time is up, so a few of them must do.
  const LevelSearch::Finding f = LevelSearch(LevelType::Normal, 0, Small(4)).Run();
  EXPECT_FALSE(f.winnable);
  EXPECT_EQ(f.name, kInstalled[0]);
  ASSERT_EQ(f.cheerleaders.size(), 1u);
  EXPECT_FALSE(f.cheerleaders[0].stacked);
  EXPECT_EQ(f.cheerleaders[0].attempts, 4);
  EXPECT_NE(f.problem.find("no stacked landing in 4 attempts"), std::string::npos) << f.problem;
}

TEST_F(LevelBotTest, ALevelWithoutAMapIsReportedAfterOneAttempt) {
  auto level = std::make_unique<Level>();
  level->map = "MapThatDoesNotExist";
  level->stackConfigItem = engine::AssetRef<StackConfigItem>("stacks/Tower3");
  level->stackRequire = 2;
  Level::Install(kInstalled[1], std::move(level));
  InstallCatalogue(kInstalled[1]);

  const LevelSearch::Finding f = LevelSearch(LevelType::Normal, 0, Small(20)).Run();
  EXPECT_FALSE(f.winnable);
  // The same set-up would fail the same way every time: one attempt tells.
  EXPECT_EQ(f.attempts, 1);
  EXPECT_NE(f.problem.find("no cheerleader was ready"), std::string::npos) << f.problem;
}

// The game's services write analytics and the notification schedule as soon as it boots: none of it may land in
// the player's folder, whether the search runs on its own or inside a check, here or in child processes.
TEST_F(LevelBotTest, ChecksNeverWriteIntoThePlayersDataDirectory) {
  const std::filesystem::path player =
      std::filesystem::temp_directory_path() / ("bw-levelbot-player-" + std::to_string(::getpid()));
  std::filesystem::create_directories(player);
  engine::DataDirectory::Override(player);

  auto level = std::make_unique<Level>();
  level->map = "MapThatDoesNotExist";
  level->stackConfigItem = engine::AssetRef<StackConfigItem>("stacks/Tower3");
  Level::Install(kInstalled[1], std::move(level));
  InstallCatalogue(kInstalled[1]);
  std::filesystem::path during;
  {
    const ScratchDataDirectory outer;
    during = engine::DataDirectory::Path();
    EXPECT_NE(during, player);
    EXPECT_FALSE(LevelSearch(LevelType::Normal, 0, Small(1)).Run().winnable);
    EXPECT_FALSE(std::filesystem::is_empty(during)) << "the game booted and wrote its files";
  }
  EXPECT_FALSE(std::filesystem::exists(during));
  for (int jobs : {1, 2}) {
    LevelBot::Options options;
    options.jobs = jobs;
    options.budget = Small(1);
    LevelBot::Check({{LevelType::Normal, 0}, {LevelType::Normal, 0}}, options);
  }
  EXPECT_EQ(engine::DataDirectory::Path(), player);
  EXPECT_TRUE(std::filesystem::is_empty(player));
  engine::DataDirectory::Override({});
  std::filesystem::remove_all(player);
}

TEST_F(LevelBotTest, TheReportListsEveryLevelInOrderHereAndInChildProcesses) {
  // Indices past the catalogue's end cost no attempt, so both ways of running stay quick.
  const std::vector<LevelBot::Target> targets = {
      {LevelType::Normal, 99}, {LevelType::Bonus, 0}, {LevelType::Bonus, 42}, {LevelType::Normal, -1}};
  for (int jobs : {1, 3}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    LevelBot::Options options;
    options.jobs = jobs;
    options.budget = Small(1);
    options.budget.neighbours = 0;
    const nlohmann::json report = LevelBot::Check(targets, options);
    ASSERT_TRUE(report.contains("levels"));
    ASSERT_EQ(report["levels"].size(), targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
      const nlohmann::json& l = report["levels"][i];
      EXPECT_EQ(l["type"], targets[i].type == LevelType::Bonus ? "Bonus" : "Normal");
      EXPECT_EQ(l["index"], targets[i].index);
      ASSERT_TRUE(l.contains("winnable"));
      ASSERT_TRUE(l.contains("medals"));
      ASSERT_TRUE(l.contains("forgiveness"));
    }
    EXPECT_FALSE(report["levels"][0]["winnable"]);
    EXPECT_EQ(report["levels"][1]["name"], "levels/Bonus01");
    EXPECT_FALSE(report["levels"][2]["winnable"]);
    EXPECT_NE(report["levels"][2].value("problem", "").find("no Bonus level 42"), std::string::npos);
    EXPECT_FALSE(LevelBot::AllWinnable(report));
    const std::string table = LevelBot::Table(report);
    EXPECT_NE(table.find("Bonus level 42 cannot be won"), std::string::npos) << table;
  }
}

TEST(LevelBotReport, AllWinnableNeedsLevelsAndEveryOneWinnable) {
  const struct {
    const char* report;
    bool expected;
  } cases[] = {
      {R"({"levels": [{"winnable": true}, {"winnable": true}]})", true},
      {R"({"levels": [{"winnable": true}, {"winnable": false}]})", false},
      {R"({"levels": [{"winnable": true}, {}]})", false},
      {R"({"levels": []})", false},
      {R"({})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelBot::AllWinnable(nlohmann::json::parse(c.report)), c.expected) << c.report;
  }
}

TEST(LevelBotReport, MarkdownRowsNameTheDevicesMedalsAndEachForgiveness) {
  const nlohmann::json report = nlohmann::json::parse(R"({"levels": [
    {"type": "Normal", "index": 6, "name": "levels/Level07", "winnable": true, "forgiveness": 0.5, "attempts": 99,
     "track": ["SwingBar", "Trampoline"],
     "cheerleaders": [{"stacked": true, "medal": "Gold", "flips": 5, "forgiveness": 0.75},
                      {"stacked": true, "medal": "None", "flips": 1, "forgiveness": 0.25}]},
    {"type": "Bonus", "index": 2, "name": "levels/Bonus03", "winnable": false, "forgiveness": 0, "attempts": 60,
     "cheerleaders": [{"stacked": false, "medal": "None", "flips": 0, "forgiveness": 0}]}]})");
  const std::string md = LevelBot::Markdown(report);
  EXPECT_NE(
      md.find("| 6 | Normal | `levels/Level07` | bar, pad | yes | Gold (5) / None (1) | 0.50 (0.75 / 0.25) | 99 |"),
      std::string::npos)
      << md;
  // A cheerleader never stacked has no medal to show; a level without a known track shows a dash.
  EXPECT_NE(md.find("| 2 | Bonus | `levels/Bonus03` | - | **no** | - | 0.00 (0.00) | 60 |"), std::string::npos) << md;
}

}  // namespace
