/*
 * Checks the ordering of dotted version strings and the list lookup and helper predicates that go
 * with it. Compare yields 1, 0 or -1, and no value when a string is malformed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/VersionConfig.h"
#include "tests/support/QuietLog.h"

namespace {

TEST(VersionConfigTest, ComparesNumericallyAndAbsentPartsSortLower) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> expected;
  };
  // Too few parts ("1") and too many ("1.2.3.4.5") give no value. Parts compare as numbers, so 10
  // beats 2 and 02 equals 2.
  const Case cases[] = {
      {"1.10", "1.2", 1},           {"1.2", "1.2.0", -1},          {"1.02", "1.2", 0},
      {"2.0.0.1", "2.0.0", 1},      {"1", "1.0", std::nullopt},    {"1.2.3.4.5", "1.0", std::nullopt},
      {"1.x", "1.0", std::nullopt}, {"1..2", "1.0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionConfig::Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(VersionConfigTest, LastBiggerEntryInListOrder) {
  support::QuietLog quiet;
  VersionConfig config;
  config.levels = {{{"1.0"}, 5}, {{"1.5"}, 10}, {{"2.0"}, 15}};
  // Both 1.5 and 2.0 are above 1.2; the later entry wins, hence 15.
  EXPECT_EQ(config.LastBiggerThan("1.2")->totalLevels, 15);
  EXPECT_EQ(config.LastBiggerThan("2.0"), nullptr);
  VersionConfig::VerBase v{"1.10"};
  EXPECT_TRUE(v.IsBigger("1.2"));
  EXPECT_FALSE(v.IsSmaller("1.2"));
  EXPECT_FALSE(v.IsEqual("garbage"));
}

}  // namespace
