#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "brindlewick");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, LevelPicksAreTypeColonIndex) {
  struct Case {
    const char* text;
    bool ok;
    bool bonus;
    int index;
  };
  const Case cases[] = {
      {"Normal:0", true, false, 0},   {"Normal:19", true, false, 19}, {"Bonus:2", true, true, 2},
      {"normal:1", false, false, 0},  {"Normal:", false, false, 0},   {"Normal:-1", false, false, 0},
      {"Normal:1x", false, false, 0}, {"3", false, false, 0},         {"Normal:99999999", false, false, 0},
  };
  for (const Case& c : cases) {
    const auto pick = ParseLevelPick(c.text);
    ASSERT_EQ(pick.has_value(), c.ok) << c.text;
    if (!pick) continue;
    EXPECT_EQ(pick->bonus, c.bonus) << c.text;
    EXPECT_EQ(pick->index, c.index) << c.text;
  }
}

TEST(CommandLineTest, CheckLevelsTakesRepeatedLevelsAndRefusesAMalformedOne) {
  const ParseResult ok = Parse({"check-levels", "--level", "Normal:3", "--level", "Bonus:0", "--attempts", "5"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->mode, RunOptions::Mode::CheckLevels);
  EXPECT_EQ(ok.options->levelFilter, (std::vector<std::string>{"Normal:3", "Bonus:0"}));
  EXPECT_EQ(ok.options->levelAttempts, 5);

  const ParseResult bad = Parse({"check-levels", "--level", "Level04"});
  EXPECT_FALSE(bad.options);
  EXPECT_EQ(bad.exitCode, 2);
}

TEST(CommandLineTest, StatsGoWithTheGameOrAHeadlessRunOnly) {
  const ParseResult headless = Parse({"--headless", "--stats", "frames.json"});
  ASSERT_TRUE(headless.options);
  EXPECT_EQ(headless.options->statsPath, "frames.json");
  const ParseResult game = Parse({"--stats", "frames.json"});
  ASSERT_TRUE(game.options);
  EXPECT_EQ(game.options->mode, RunOptions::Mode::Game);
  EXPECT_EQ(game.options->statsPath, "frames.json");

  for (const std::vector<const char*>& args : {std::vector<const char*>{"--demo", "--stats", "f.json"},
                                               std::vector<const char*>{"--stats", "f.json", "check-levels"},
                                               std::vector<const char*>{"--stats", "f.json", "check-assets"},
                                               std::vector<const char*>{"--headless", "--stats"}}) {
    const ParseResult bad = Parse(args);
    EXPECT_FALSE(bad.options) << args.back();
    EXPECT_EQ(bad.exitCode, 2) << args.back();
  }
}

}  // namespace
