/*
 * Checks that the random generator replays from a seed and that its ranges include both ends. The
 * generator is shared static state, so the tests that draw varying values seed it first, which
 * makes the statistical checks repeatable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Reseeds the shared generator, so the result doesn't depend on earlier draws.
std::vector<float> Draw(uint32_t seed, int n) {
  Random::Seed(seed);
  std::vector<float> values;
  for (int i = 0; i < n; ++i) values.push_back(Random::Value());
  return values;
}

TEST(Random, ASeedReplaysTheSameSequence) {
  EXPECT_EQ(Draw(42, 50), Draw(42, 50));
  EXPECT_NE(Draw(42, 50), Draw(43, 50));

  Random::Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::RangeInclusive(-100, 100));
  Random::Seed(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::RangeInclusive(-100, 100), first[i]) << i;
}

TEST(Random, UnitFromBitsReachesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_NEAR(Random::UnitFromBits(0x80000000u), 0.5f, 1e-6f);
  // Only the very top of the input range may round up to 1; 256 below the maximum must already be
  // smaller.
  EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
}

TEST(Random, FloatRangeStaysInsideEitherOrderOfEnds) {
  Random::Seed(1);
  double sum = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    float v = Random::Range(5.0f, -3.0f);
    // ASSERT stops at the first bad draw instead of reporting thousands.
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 5.0f);
    sum += v;
  }
  // The midpoint of -3 and 5 is 1. For uniform draws the mean's standard error is about 0.016, so
  // 0.1 leaves ample room.
  EXPECT_NEAR(sum / n, 1.0, 0.1);  // centred, not bunched at one end
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, IntegerRangeIncludesBothEnds) {
  Random::Seed(99);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int v = Random::RangeInclusive(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  // Set equality shows that no value is missing, the ends included.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));

  seen.clear();
  for (int i = 0; i < 1000; ++i) seen.insert(Random::RangeInclusive(1, -1));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(Random::RangeInclusive(7, 7), 7);
}

TEST(Random, IntegerRangeCoversTheWholeIntRangeWithoutOverflow) {
  Random::Seed(5);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // This span holds 2^32 values, a count that fits neither int nor uint32_t.
    int v = Random::RangeInclusive(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
  // Only the lower bound needs checking, since no int exceeds INT_MAX.
  int v = Random::RangeInclusive(INT_MAX - 1, INT_MAX);
  EXPECT_GE(v, INT_MAX - 1);
}

}  // namespace
}  // namespace engine
