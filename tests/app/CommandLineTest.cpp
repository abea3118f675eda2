/*
 * Feeds argument lists to the command-line parser and checks what comes back. An accepted list
 * yields filled options; a refused one leaves them empty and sets exit code 2. The level pick
 * parser is also tested on its own, and the last test reads the message printed on stderr. Most
 * tests are tables, so a new case is usually a new row.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, as main would receive it, so the tests list only the real
// arguments. The vector is taken by value, so the insertion leaves the caller's list alone.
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
  // The refused rows cover a lower-case type, a missing index, a sign, trailing characters, a
  // missing type and an index that is too large. Their last two fields are fillers that are never
  // compared.
  const Case cases[] = {
      {"Normal:0", true, false, 0},   {"Normal:19", true, false, 19}, {"Bonus:2", true, true, 2},
      {"normal:1", false, false, 0},  {"Normal:", false, false, 0},   {"Normal:-1", false, false, 0},
      {"Normal:1x", false, false, 0}, {"3", false, false, 0},         {"Normal:99999999", false, false, 0},
  };
  for (const Case& c : cases) {
    // Asserted so that a wrongly accepted or refused text ends the test before the pick is read.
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
  // Repeated options add up in the order given instead of the last one winning.
  EXPECT_EQ(ok.options->levelFilter, (std::vector<std::string>{"Normal:3", "Bonus:0"}));
  EXPECT_EQ(ok.options->levelAttempts, 5);

  // This name has no colon, so it is not a type and index pair, and the whole command line is
  // refused.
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

  // The first three rows pair the option with a mode that does not take it, twice with the mode
  // named after it. The last row leaves out the file name.
  for (const std::vector<const char*>& args : {std::vector<const char*>{"--demo", "--stats", "f.json"},
                                               std::vector<const char*>{"--stats", "f.json", "check-levels"},
                                               std::vector<const char*>{"--stats", "f.json", "check-assets"},
                                               std::vector<const char*>{"--headless", "--stats"}}) {
    const ParseResult bad = Parse(args);
    EXPECT_FALSE(bad.options) << args.back();
    EXPECT_EQ(bad.exitCode, 2) << args.back();
  }
}

// Values past anything a run can mean are refused up front with a message naming the option, instead of a run
// that never ends or a silent fallback to the player's own folder.
TEST(CommandLineTest, NumbersBeyondSaneRangesAndAnEmptyDataDirAreRefused) {
  // Named strings, because the table keeps only the pointers from c_str() and these must stay
  // valid until the loop ends. The pair tests both sides of the limit: kMaxFrames itself passes,
  // one more is refused.
  const std::string day = std::to_string(RunOptions::kMaxFrames);
  const std::string pastDay = std::to_string(RunOptions::kMaxFrames + 1);
  const struct {
    std::vector<const char*> args;
    bool ok;
    const char* message;  // part of the message on a refusal
  } cases[] = {
      {{"--headless", "--frames", "600"}, true, ""},
      {{"--headless", "--frames", day.c_str()}, true, ""},
      {{"--headless", "--frames", pastDay.c_str()}, false, "--frames"},
      {{"--headless", "--frames", "100000000000000000000000"}, false, "--frames"},
      {{"--headless", "--frames", "1e23"}, false, "--frames"},
      {{"--headless", "--frames", "-1"}, false, "--frames"},
      {{"--headless", "--data-dir", "/tmp/profile"}, true, ""},
      {{"--headless", "--data-dir", ""}, false, "an empty folder name is no folder"},
      {{"--data-dir="}, false, "--data-dir"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    // Capturing starts and stops around each single parse, so a message from one row cannot
    // satisfy the check of another.
    testing::internal::CaptureStderr();
    const ParseResult r = Parse(c.args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.options.has_value(), c.ok);
    // Accepted rows stop here: they have no exit code or message to compare.
    if (c.ok) continue;
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
