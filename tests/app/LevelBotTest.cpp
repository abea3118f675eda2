// The level-checking bot against the real headless game: its replay of a known winning schedule wins the
// first level, its search keeps to a small budget and reports what it found, it reports a level that
// cannot be won (and a level that is not there) as not winnable, and its report lists every level asked
// for with its type, index and verdict, in order, whether the levels are searched here or in processes of
// their own. The full search of every shipped level runs in `check-levels` (scripts/test), with the
// release build: here it would take a minute for the first level alone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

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
    b.humanPlayers = 2;
    b.centreLanding = false;
    b.aimWhenStuck = false;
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
    s.flights = {{0.19751380f, 1.34058750f, 0.77403605f},
                 {0.16001974f, 1.57052922f, 1.38302499f},
                 {0.70569921f, 1.41321933f, 1.57312369f}};
  } else {
    s.flights = {{0.79240662f, 1.09933054f, 0.99054122f},
                 {0.67496884f, 0.11227183f, 1.47684419f},
                 {0.68639606f, 1.13845646f, 0.61846220f}};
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
    EXPECT_LE(c.attempts, budget.searchAttempts + budget.neighbours + budget.humanPlayers);
    EXPECT_GE(c.forgiveness, 0.0f);
    EXPECT_LE(c.forgiveness, 1.0f);
    // Stacked or not, she leaves the schedule the search would go on from.
    EXPECT_FALSE(c.schedule.flights.empty());
    EXPECT_LE(c.humanStacked, c.humanPlayers);
    int failures = 0;
    for (const auto& [ending, count] : c.humanEndings) failures += count;
    EXPECT_EQ(failures, c.humanPlayers - c.humanStacked) << "every failed modelled player's ending is listed";
    attempts += c.attempts;
  }
  EXPECT_EQ(f.attempts, attempts);
  if (f.winnable) {
    EXPECT_FLOAT_EQ(f.humanWinRate, f.cheerleaders[0].humanRate() * f.cheerleaders[1].humanRate());
  }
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

TEST_F(LevelBotTest, AReplayPlaysTheStoredLandingsInsteadOfSearching) {
  // A stored report entry of the first level: both cheerleaders' known landings. The modelled players play
  // them (from the stack of the stored ones before her); no search attempt is spent.
  LevelSearch::Budget budget = Small(60);
  budget.humanPlayers = 2;
  budget.humanShift = 0;
  budget.humanStretch = 0;
  nlohmann::json stored = {{"type", "Normal"}, {"index", 0}, {"cheerleaders", nlohmann::json::array()}};
  for (int i = 0; i < 2; ++i) {
    stored["cheerleaders"].push_back({{"stacked", true},
                                      {"medal", "Gold"},
                                      {"flips", 3},
                                      {"forgiveness", 0.5},
                                      {"schedule", FirstLevelSchedule(i).ToJson()},
                                      {"landing", FirstLevelSchedule(i).ToJson()}});
  }
  const LevelSearch::Finding f = LevelSearch(LevelType::Normal, 0, budget).Replay(stored);
  EXPECT_TRUE(f.problem.empty()) << f.problem;
  EXPECT_TRUE(f.winnable);
  ASSERT_EQ(f.cheerleaders.size(), 2u);
  EXPECT_EQ(f.attempts, 4) << "two modelled players per cheerleader, nothing else";
  EXPECT_EQ(f.cheerleaders[0].medal, MedalType::Gold);
  // Without a shift or stretch the modelled players play the known landings exactly: every one wins.
  EXPECT_FLOAT_EQ(f.humanWinRate, 1.0f);
  EXPECT_FLOAT_EQ(f.forgiveness, 0.5f);

  // A stored entry that does not cover every cheerleader, or whose landing is damaged, is the problem.
  nlohmann::json one = stored;
  one["cheerleaders"].erase(1);
  nlohmann::json damaged = stored;
  damaged["cheerleaders"][0]["landing"] = {{{"holdStart", "soon"}}};
  const struct {
    const char* what;
    nlohmann::json entry;
    size_t played;
    const char* problem;
  } cases[] = {{"one cheerleader stored", one, 1, "cheerleader 2: the stored report has no landing"},
               {"a damaged landing", damaged, 0, "cheerleader 1: the stored report has no landing"},
               {"no entry", nlohmann::json(), 0, "cheerleader 1: the stored report has no landing"}};
  for (const auto& c : cases) {
    const LevelSearch::Finding g = LevelSearch(LevelType::Normal, 0, budget).Replay(c.entry);
    EXPECT_FALSE(g.winnable) << c.what;
    EXPECT_EQ(g.humanWinRate, 0.0f) << c.what;
    EXPECT_EQ(g.cheerleaders.size(), c.played) << c.what;
    EXPECT_NE(g.problem.find(c.problem), std::string::npos) << c.what << ": " << g.problem;
  }
}

TEST(LevelBotSchedules, ASchedulesJsonReadsBackAndDamagedFormsAreRefused) {
  HoldSchedule s;
  s.flights = {{0.25f, 1.5f, 0.75f}, {0.0f, 0.0f, 0.6f}};
  HoldSchedule back;
  ASSERT_TRUE(HoldSchedule::FromJson(s.ToJson(), back));
  EXPECT_EQ(back.ToJson(), s.ToJson());
  const nlohmann::json bad[] = {
      nlohmann::json::object(),
      nlohmann::json::array({1}),
      nlohmann::json::array({{{"holdStart", 0.1}, {"holdFor", 0.2}}}),
      nlohmann::json::array({{{"holdStart", 0.1}, {"holdFor", "long"}, {"tapAfter", 0.6}}}),
      nlohmann::json::array({{{"holdStart", -1.0}, {"holdFor", 0.2}, {"tapAfter", 0.6}}}),
  };
  for (const nlohmann::json& j : bad) {
    HoldSchedule out = s;
    EXPECT_FALSE(HoldSchedule::FromJson(j, out)) << j.dump();
    EXPECT_EQ(out.ToJson(), s.ToJson()) << "a refused form leaves the schedule untouched: " << j.dump();
  }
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
     "humanWinRate": 0.3,
     "cheerleaders": [{"stacked": true, "medal": "Gold", "flips": 5, "forgiveness": 0.75,
                       "human": {"players": 10, "stacked": 6, "rate": 0.6,
                                 "endings": {"crashed in flight 2: Hip on Cheerleader": 2,
                                             "fallen in flight 1: Head on Trampoline1": 1,
                                             "fallen in flight 1: Spine on Ground": 1}}},
                      {"stacked": true, "medal": "None", "flips": 1, "forgiveness": 0.25,
                       "human": {"players": 10, "stacked": 5, "rate": 0.5,
                                 "endings": {"fallen in flight 2: Head on Trampoline2": 3,
                                             "fallen in flight 1: Spine on Ground": 2}}}]},
    {"type": "Bonus", "index": 2, "name": "levels/Bonus03", "winnable": false, "forgiveness": 0, "attempts": 60,
     "cheerleaders": [{"stacked": false, "medal": "None", "flips": 0, "forgiveness": 0}]}]})");
  const std::string md = LevelBot::Markdown(report);
  EXPECT_NE(md.find("| 6 | Normal | `levels/Level07` | bar, pad | yes | Gold (5) / None (1) | 0.50 (0.75 / 0.25) | "
                    "0.30 (0.60 / 0.50) | 99 |"),
            std::string::npos)
      << md;
  // A cheerleader never stacked has no medal and no modelled players to show; a level without a known track
  // shows a dash.
  EXPECT_NE(md.find("| 2 | Bonus | `levels/Bonus03` | - | **no** | - | 0.00 (0.00) | 0.00 (-) | 60 |"),
            std::string::npos)
      << md;
  // The commonest failures, across the level's cheerleaders, most frequent first.
  EXPECT_NE(
      md.find("| 6 | Normal | cheerleader 2 fallen in flight 2: Head on Trampoline2 (3); cheerleader 1 crashed "
              "in flight 2: Hip on Cheerleader (2); cheerleader 2 fallen in flight 1: Spine on Ground (2) of 20 |"),
      std::string::npos)
      << md;
}

TEST(LevelBotReport, ALevelBelowTheHumanFloorIsMarkedAndNamedInTheTable) {
  const nlohmann::json report = nlohmann::json::parse(R"({"levels": [
    {"type": "Normal", "index": 0, "name": "levels/Level01", "winnable": true, "humanWinRate": 0.9,
     "cheerleaders": [{"human": {"players": 40}}]},
    {"type": "Normal", "index": 4, "name": "levels/Level05", "winnable": true, "humanWinRate": 0.14,
     "cheerleaders": [{"human": {"players": 40}}]},
    {"type": "Normal", "index": 5, "name": "levels/Level06", "winnable": true, "humanWinRate": 0.15,
     "cheerleaders": [{"human": {"players": 40}}]},
    {"type": "Normal", "index": 6, "name": "levels/Level07", "winnable": false, "humanWinRate": 0},
    {"type": "Normal", "index": 7, "name": "levels/Level08", "winnable": true, "humanWinRate": 0,
     "cheerleaders": [{"human": {"players": 0}}]}]})");
  // A level that cannot be won fails for that reason; one checked without modelled players measured nothing.
  const bool below[] = {false, true, false, false, false};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(LevelBot::BelowFloor(report["levels"][i]), below[i]) << i;
  const std::string table = LevelBot::Table(report);
  EXPECT_NE(table.find("Normal level 4 is below the human-timing floor: won by 0.14"), std::string::npos) << table;
  EXPECT_EQ(table.find("level 5 is below"), std::string::npos) << table;
  EXPECT_EQ(table.find("level 0 is below"), std::string::npos) << table;
}

struct HumanCase {
  float shift;
  float stretch;
};

TEST(LevelBotHumans, AModelledPlayerIsOffByNoMoreThanTheShiftAndStretchAndNeverEarly) {
  HoldSchedule s;
  s.flights = {{0.05f, 0.4f, 0.9f}, {0.5f, 1.2f, 0.6f}, {0.3f, 0, 0.6f}};
  const HumanCase cases[] = {{0.2f, 0.3f}, {0.1f, 0.2f}, {0, 0}};
  for (const HumanCase& c : cases) {
    std::mt19937 rng(7);
    bool moved = false;
    for (int player = 0; player < 200; ++player) {
      const HoldSchedule h = LevelSearch::Humanize(s, c.shift, c.stretch, rng);
      ASSERT_EQ(h.flights.size(), s.flights.size());
      for (size_t i = 0; i < s.flights.size(); ++i) {
        const HoldSchedule::Flight &a = s.flights[i], &b = h.flights[i];
        EXPECT_GE(b.holdStart, 0.0f);
        EXPECT_LE(std::abs(b.holdStart - a.holdStart), c.shift + 1e-6f);
        EXPECT_LE(std::abs(b.tapAfter - a.tapAfter), c.shift + 1e-6f);
        EXPECT_GE(b.holdFor, a.holdFor * (1 - c.stretch) - 1e-6f);
        EXPECT_LE(b.holdFor, a.holdFor * (1 + c.stretch) + 1e-6f);
        moved = moved || b.holdStart != a.holdStart || b.holdFor != a.holdFor;
      }
    }
    EXPECT_EQ(moved, c.shift > 0) << "shift " << c.shift;
  }
  // The same seed draws the same players.
  std::mt19937 a(3), b(3);
  EXPECT_EQ(LevelSearch::Humanize(s, 0.2f, 0.3f, a).ToString(), LevelSearch::Humanize(s, 0.2f, 0.3f, b).ToString());
}

struct PlainCase {
  const char* what;
  // Which flights' holds the landing needs: she stacks when each of them still holds.
  std::vector<size_t> needed;
  // Holds left in the plain landing, per flight, and the attempts it took.
  std::vector<bool> kept;
  int attempts;
};

TEST(LevelBotHumans, APlainLandingLeavesOutEveryHoldSheLandsWithout) {
  HoldSchedule landing;
  landing.flights = {{0.1f, 0.5f, 0.9f}, {0.2f, 0.0f, 0.6f}, {0.3f, 1.1f, 0.6f}, {0.4f, 0.7f, 0.6f}};
  const PlainCase cases[] = {
      {"no hold needed: one attempt without any", {}, {false, false, false, false}, 1},
      {"one hold needed", {2}, {false, false, true, false}, 4},
      {"two holds needed", {0, 3}, {true, false, false, true}, 4},
      {"every hold needed", {0, 2, 3}, {true, false, true, true}, 4},
  };
  for (const PlainCase& c : cases) {
    int attempts = 0;
    const HoldSchedule plain = LevelSearch::PlainLanding(landing, [&](const HoldSchedule& s) {
      ++attempts;
      for (size_t f : c.needed) {
        if (s.flights[f].holdFor <= 0) return false;
      }
      return true;
    });
    ASSERT_EQ(plain.flights.size(), landing.flights.size()) << c.what;
    for (size_t i = 0; i < landing.flights.size(); ++i) {
      const HoldSchedule::Flight &a = landing.flights[i], &b = plain.flights[i];
      EXPECT_EQ(b.holdFor > 0, c.kept[i]) << c.what << ", flight " << i;
      if (c.kept[i]) EXPECT_EQ(b.holdFor, a.holdFor) << c.what << ": a kept hold keeps its length";
      EXPECT_EQ(b.holdStart, a.holdStart) << c.what;
      EXPECT_EQ(b.tapAfter, a.tapAfter) << c.what;
    }
    EXPECT_EQ(attempts, c.attempts) << c.what;
  }
  // A landing without holds costs no attempt; one with a single hold is tried once without it.
  HoldSchedule none;
  none.flights = {{0.1f, 0.0f, 0.6f}};
  int attempts = 0;
  LevelSearch::PlainLanding(none, [&](const HoldSchedule&) { return ++attempts, true; });
  EXPECT_EQ(attempts, 0);
  HoldSchedule one;
  one.flights = {{0.1f, 0.8f, 0.6f}, {0.2f, 0.0f, 0.6f}};
  EXPECT_EQ(LevelSearch::PlainLanding(one, [&](const HoldSchedule&) { return ++attempts, false; }).ToString(),
            one.ToString());
  EXPECT_EQ(attempts, 1);
}

}  // namespace
