/*
 * Checks how flip counts and tap values are turned into grades and words, first on small hand-made
 * tables and then on the shipped asset. Grades are picked by the highest requirement reached,
 * while the words shown during a flip come from ranges with two fallbacks for counts that no range
 * covers. A middle test reads a table from JSON text, including a grade name that does not exist.
 * The last two tests use the shared shipped instance and check properties that any edit of the
 * asset must keep, not its exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "game/Level.h"
#include "scoring/ActionRewardConfig.h"
#include "tests/support/QuietLog.h"

namespace {

using Jump = ActionRewardConfig::JumpActionResult;
using Flip = ActionRewardConfig::FlipActionResult;
using Instant = ActionRewardConfig::FlipInstantEntry;

// Only the flip table is filled; the other lists keep their defaults.
ActionRewardConfig FlipTable(std::vector<ActionRewardConfig::FlipActionEntry> entries) {
  ActionRewardConfig c;
  c.flipActions = std::move(entries);
  return c;
}

// Builds an entry with a single expression, so the word identifies the entry in the comparisons
// below.
Instant Range(int a, int b, std::string word) { return {{a, b}, {std::move(word)}, engine::Color::White()}; }

// Keeps one item per entry, in order, with an empty string for an entry without expressions, so a
// missing or misplaced entry shows up in the comparison.
std::vector<std::string> FirstWords(const std::vector<Instant>& entries) {
  std::vector<std::string> words;
  for (const Instant& e : entries) words.push_back(e.expressions.empty() ? "" : e.expressions.front());
  return words;
}

TEST(ActionRewardConfigTest, FlipGradeIsTheHighestRequireReachedWhateverTheListOrder) {
  struct Case {
    int flips;
    std::optional<Flip> expected;
  };
  const Case cases[] = {{0, std::nullopt}, {-3, std::nullopt}, {1, Flip::OK},   {2, Flip::OK},
                        {3, Flip::Good},   {4, Flip::Good},    {5, Flip::Nice}, {9, Flip::Nice}};
  // The same grades sorted and shuffled. For 4 flips both must give Good: the requirements 1 and 3
  // are reached, 5 is not, and 3 is the higher, although Nice comes first in the second table.
  const ActionRewardConfig tables[] = {FlipTable({{Flip::OK, 1}, {Flip::Good, 3}, {Flip::Nice, 5}}),
                                       FlipTable({{Flip::Nice, 5}, {Flip::OK, 1}, {Flip::Good, 3}})};
  Level level;
  for (const ActionRewardConfig& table : tables) {
    for (const Case& c : cases) {
      auto entry = table.GetFlipEntry(c.flips, level);
      // Comparing presence first, fatally, means that expected holds a value whenever entry does,
      // so it can be dereferenced below.
      ASSERT_EQ(entry.has_value(), c.expected.has_value()) << c.flips << " flips";
      if (entry) {
        EXPECT_EQ(entry->result, *c.expected) << c.flips << " flips";
      }
    }
  }
}

TEST(ActionRewardConfigTest, OfEqualRequiresTheLaterFlipEntryWins) {
  Level level;
  // The same two grades in both orders, so the winner can only depend on position and not on the
  // grade itself.
  EXPECT_EQ(FlipTable({{Flip::Good, 2}, {Flip::Nice, 2}}).GetFlipEntry(2, level)->result, Flip::Nice);
  EXPECT_EQ(FlipTable({{Flip::Nice, 2}, {Flip::Good, 2}}).GetFlipEntry(2, level)->result, Flip::Good);
  // An unreached higher entry between them changes nothing.
  EXPECT_EQ(FlipTable({{Flip::Good, 2}, {Flip::Great, 4}, {Flip::Nice, 2}}).GetFlipEntry(3, level)->result, Flip::Nice);
  EXPECT_FALSE(ActionRewardConfig().GetFlipEntry(5, level).has_value());
}

TEST(ActionRewardConfigTest, JumpGradeThresholdsAreInclusive) {
  ActionRewardConfig c;
  // Listed out of order, with the lowest threshold at 0. A tap of 0 therefore still earns Bad,
  // while -0.1 reaches nothing; NaN compares false with every threshold and gets no grade either.
  c.jumpActions = {{Jump::Perfect, 0.9f, 3}, {Jump::Bad, 0, 0}, {Jump::Good, 0.5f, 2}};
  struct Case {
    float tap;
    std::optional<Jump> expected;
  };
  const Case cases[] = {{0.9f, Jump::Perfect},
                        {1.5f, Jump::Perfect},
                        {0.89f, Jump::Good},
                        {0.5f, Jump::Good},
                        {0, Jump::Bad},
                        {-0.1f, std::nullopt},
                        {std::numeric_limits<float>::quiet_NaN(), std::nullopt}};
  for (const Case& k : cases) {
    auto entry = c.GetJumpEntry(k.tap);
    ASSERT_EQ(entry.has_value(), k.expected.has_value()) << "tap " << k.tap;
    if (entry) {
      EXPECT_EQ(entry->result, *k.expected) << "tap " << k.tap;
    }
  }
  EXPECT_FLOAT_EQ(c.GetJumpEntry(0.95f)->reward, 3);  // the whole entry comes back, not only its grade
  EXPECT_FALSE(ActionRewardConfig().GetJumpEntry(1).has_value());
}

TEST(ActionRewardConfigTest, FlipInstantsFallBackThroughThreeTiers) {
  ActionRewardConfig c;
  // The ranges cover 1 to 6 without a gap, so the fallbacks are reached only by counts above 6 or
  // below 1.
  c.flipInstants = {Range(1, 1, "one"), Range(2, 3, "two"), Range(4, 6, "four")};
  struct Case {
    int flips;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {1, {"one"}},
      {2, {"two"}},
      {3, {"two"}},
      {6, {"four"}},
      {8, {"one", "two", "four"}},  // past every range: every lower entry, in list order
      {0, {"four"}},                // below every range: the one that starts highest
      {-5, {"four"}},
  };
  for (const Case& k : cases) EXPECT_EQ(FirstWords(c.GetFlipInstantEntries(k.flips)), k.expected) << k.flips;
}

TEST(ActionRewardConfigTest, FlipInstantRangesAreReadAsSetsAndTiesKeepListOrder) {
  ActionRewardConfig c;
  // Ends typed high-to-low still cover the counts between them.
  c.flipInstants = {Range(6, 4, "late"), Range(1, 2, "early"), Range(4, 5, "overlap")};
  EXPECT_EQ(FirstWords(c.GetFlipInstantEntries(5)), (std::vector<std::string>{"late", "overlap"}));
  EXPECT_EQ(FirstWords(c.GetFlipInstantEntries(3)), (std::vector<std::string>{"early"}));
  // Two entries share the largest start: the first of them stands in below every range.
  EXPECT_EQ(FirstWords(c.GetFlipInstantEntries(0)), (std::vector<std::string>{"late"}));
  EXPECT_TRUE(ActionRewardConfig().GetFlipInstantEntries(3).empty());
}

TEST(ActionRewardConfigTest, LoadsGradesByNameAndColoursDefaultToWhite) {
  support::QuietLog quiet;
  engine::LoadReport report;
  // The bad grade name in the text is intended, so the error is collected in the report without
  // being printed.
  report.SetLogging(false);
  ActionRewardConfig c;
  // Reads through the type's own field list, so names, enums, ranges and colours are converted as
  // the fields declare them, with no asset file involved.
  engine::FieldList<ActionRewardConfig>::Of().Read(c, nlohmann::json::parse(R"({
    "jumpActions": [{"result": "Perfect", "require": 0.8, "reward": 5}],
    "flipActions": [{"result": "Incredible", "require": 7}, {"result": "Brilliant", "require": 9}],
    "flipInstants": [{"range": {"a": 1, "b": 3}, "expressions": ["Wow!"], "color": "#FF8000"},
                     {"range": {"a": 4, "b": 4}, "expressions": []}]
  })"),
                                                   engine::LoadContext(report, "test.json"));
  ASSERT_EQ(c.jumpActions.size(), 1u);
  EXPECT_EQ(c.jumpActions[0].result, Jump::Perfect);
  EXPECT_FLOAT_EQ(c.jumpActions[0].reward, 5);
  ASSERT_EQ(c.flipActions.size(), 2u);
  EXPECT_EQ(c.flipActions[0].result, Flip::Incredible);
  // An unknown grade is reported and keeps its place with the default grade.
  EXPECT_EQ(report.errorCount(), 1);
  EXPECT_TRUE(report.Mentions("Brilliant"));
  // Only the result falls back. The entry is not dropped, and the next line shows that its other
  // field is still read.
  EXPECT_EQ(c.flipActions[1].result, Flip::Bad);
  EXPECT_EQ(c.flipActions[1].require, 9);
  ASSERT_EQ(c.flipInstants.size(), 2u);
  EXPECT_EQ(c.flipInstants[0].range, QuorvinExtra::RangeInteger(1, 3));
  EXPECT_FLOAT_EQ(c.flipInstants[0].color.r, 1);
  EXPECT_NEAR(c.flipInstants[0].color.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(c.flipInstants[0].color.b, 0);
  // The second entry has no color key, so the field keeps its default.
  EXPECT_EQ(c.flipInstants[1].color, engine::Color::White());
}

TEST(ActionRewardConfigTest, ShippedAssetLoadsCleanly) {
  engine::LoadReport report;
  // Load takes a report and so exposes each problem, while Instance below gives only the finished
  // object. Both paths are checked.
  auto fresh = ActionRewardConfig::Load("ActionRewardConfig", report);
  ASSERT_NE(fresh, nullptr);
  for (const auto& issue : report.issues()) ADD_FAILURE() << issue.ToString();
  EXPECT_TRUE(report.ok());

  const ActionRewardConfig* config = ActionRewardConfig::Instance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config, ActionRewardConfig::Instance());  // cached
  EXPECT_FALSE(config->jumpActions.empty());
  EXPECT_FALSE(config->flipActions.empty());
  EXPECT_FALSE(config->flipInstants.empty());
}

TEST(ActionRewardConfigTest, ShippedGradesAreAllReachableAndEveryFlipHasWordsToAlternate) {
  const ActionRewardConfig* config = ActionRewardConfig::Instance();
  ASSERT_NE(config, nullptr);
  Level level;
  // A grade shadowed by an equal require later in the list could never be shown.
  for (const auto& e : config->flipActions) {
    // Asking at exactly an entry's own requirement must give that entry back. If two grades both
    // required 5, the later one would answer for both and the check for the earlier would fail.
    auto got = config->GetFlipEntry(e.require, level);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, e.result) << "flip grade at " << e.require;
  }
  for (const auto& e : config->jumpActions) {
    auto got = config->GetJumpEntry(e.require);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, e.result) << "jump grade at " << e.require;
  }
  // The lowest requirement may not be above 1, or a single flip would end without a grade.
  EXPECT_TRUE(config->GetFlipEntry(1, level).has_value());
  // The HUD never repeats the last word, so every count needs at least two to choose from.
  for (int flips = 1; flips <= 120; ++flips) {
    // A set, because several entries can apply to one count and may share a word; only different
    // words give the HUD something to alternate. Counts past the last range are included, where
    // the lower entries stand in.
    std::set<std::string> words;
    for (const Instant& e : config->GetFlipInstantEntries(flips))
      words.insert(e.expressions.begin(), e.expressions.end());
    EXPECT_GE(words.size(), 2u) << flips << " flips";
  }
}

}  // namespace
