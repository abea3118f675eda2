/*
 * Checks the integer range: both ends can be drawn, Evaluate rounds to a whole number, and StepVal
 * gives the fraction back. The cases lean on the edges where integer ranges differ from float
 * ones, namely ties in rounding, ends given in reverse, and spans too wide for int or too fine for
 * float.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/math/Random.h"
#include "toolkit/RangeInteger.h"

namespace QuorvinExtra {
namespace {

TEST(RangeInteger, MinAndMaxOrderTheEnds) {
  EXPECT_EQ(RangeInteger(5, 2).Min(), 2);
  EXPECT_EQ(RangeInteger(5, 2).Max(), 5);
  EXPECT_EQ(RangeInteger(-1, 4).Min(), -1);
}

TEST(RangeInteger, RndReturnsEveryValueIncludingBothEnds) {
  engine::Random::Seed(2024);
  for (RangeInteger r : {RangeInteger(2, 5), RangeInteger(5, 2)}) {
    // Started afresh for both ranges, so the reversed one has to produce all four values by
    // itself; 500 draws make a miss practically impossible.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.Rnd());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5})) << r.ToString();
  }
}

// A tie goes to the even neighbour, so 1.5 and 2.5 both become 2 and plain rounding away from zero
// would fail the second case. The fraction is clamped as well: t = -2 gives the first end and t =
// 4 the second.
TEST(RangeInteger, EvaluateRoundsHalvesToEven) {
  struct Case {
    RangeInteger range;
    float t;
    int expected;
  };
  const Case cases[] = {
      {{0, 3}, 0.5f, 2},    // 1.5 -> 2
      {{0, 5}, 0.5f, 2},    // 2.5 -> 2
      {{0, 1}, 0.5f, 0},    // 0.5 -> 0
      {{-3, 0}, 0.5f, -2},  // -1.5 -> -2
      {{0, 10}, 0.26f, 3},
      {{0, 3}, 0.0f, 0},
      {{0, 3}, 1.0f, 3},
      {{0, 3}, -2.0f, 0},
      {{0, 3}, 4.0f, 3},
      {{INT_MIN, INT_MAX}, 1.0f, INT_MAX},
      {{2000000000, 2000000001}, 1.0f, 2000000001},  // beyond float's exact integers
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.range.Evaluate(c.t), c.expected) << c.range.ToString() << " at " << c.t;
  }
}

TEST(RangeInteger, EvaluateOnAReversedRangeOnlyEverGivesAnEnd) {
  // The clamp checks a as a floor first and then b as a ceiling, so a reversed range only ever gives an end.
  RangeInteger r(5, 2);
  // At t = 0 the value 5 passes the floor of 5 but exceeds the ceiling of 2, giving 2. At t = 0.5
  // and t = 1 the value lies below the floor, giving 5.
  EXPECT_EQ(r.Evaluate(0.0f), 2);
  EXPECT_EQ(r.Evaluate(0.5f), 5);
  EXPECT_EQ(r.Evaluate(1.0f), 5);
}

TEST(RangeInteger, StepValIsTheFractionBetweenTheEnds) {
  EXPECT_FLOAT_EQ(RangeInteger(0, 4).StepVal(1), 0.25f);
  // Counted from the first end even when it is the larger: (1 - 4) / (0 - 4) = 0.75.
  EXPECT_FLOAT_EQ(RangeInteger(4, 0).StepVal(1), 0.75f);
  EXPECT_FLOAT_EQ(RangeInteger(0, 4).StepVal(9), 1.0f);
  // A range of one value has no width to divide by, and the fraction is then 0.
  EXPECT_FLOAT_EQ(RangeInteger(2, 2).StepVal(2), 0.0f);
  EXPECT_FLOAT_EQ(RangeInteger(INT_MIN, INT_MAX).StepVal(0), 0.5f);  // no overflow in b - a
}

TEST(RangeInteger, ToStringJoinsTheEnds) {
  EXPECT_EQ(RangeInteger(-3, 7).ToString(), "-3 - 7");
  EXPECT_EQ(RangeInteger(5, 2).ToString(), "5 - 2");
}

}  // namespace
}  // namespace QuorvinExtra
