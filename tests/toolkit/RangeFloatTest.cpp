/*
 * Checks a float range whose ends may come in either order. Min, Max and Rnd treat the ends as an
 * unordered pair, whereas Evaluate and StepVal run from the first end to the second and are each
 * other's inverse inside the range.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Random.h"
#include "toolkit/RangeFloat.h"

namespace QuorvinExtra {
namespace {

TEST(RangeFloat, MinAndMaxOrderTheEndsButEvaluateKeepsTheirOrder) {
  RangeFloat r(3, 1);
  EXPECT_FLOAT_EQ(r.Min(), 1.0f);
  EXPECT_FLOAT_EQ(r.Max(), 3.0f);
  struct Case {
    float t, expected;
  };
  // From 3 to 1, t = 0.25 gives 3 + (1 - 3) * 0.25 = 2.5. Values of t outside 0 to 1 stop at the
  // nearer end.
  for (Case c : {Case{0, 3}, Case{1, 1}, Case{0.5f, 2}, Case{0.25f, 2.5f}, Case{-1, 3}, Case{2, 1}}) {
    EXPECT_FLOAT_EQ(r.Evaluate(c.t), c.expected) << "t = " << c.t;
  }
}

TEST(RangeFloat, StepValInvertsEvaluateAndClamps) {
  for (RangeFloat r : {RangeFloat(3, 1), RangeFloat(-2, 6)}) {
    for (float t : {0.0f, 0.3f, 0.75f, 1.0f}) EXPECT_NEAR(r.StepVal(r.Evaluate(t)), t, 1e-6f);
  }
  // On a falling range the fraction still counts from the first end: (0 - 3) / (1 - 3) is 1.5 and
  // clamps to 1, and 10 gives -3.5, which clamps to 0.
  EXPECT_FLOAT_EQ(RangeFloat(3, 1).StepVal(0), 1.0f);
  EXPECT_FLOAT_EQ(RangeFloat(3, 1).StepVal(10), 0.0f);
  // Equal ends would divide by zero, so the fraction is 0 for whatever value is asked.
  EXPECT_FLOAT_EQ(RangeFloat(2, 2).StepVal(2), 0.0f);
  EXPECT_FLOAT_EQ(RangeFloat(2, 2).StepVal(5), 0.0f);
}

TEST(RangeFloat, RndStaysWithinEitherOrderOfEnds) {
  engine::Random::Seed(11);
  RangeFloat r(3, 1);
  // Both start at the opposite end, so the draws themselves have to pull them apart.
  float lowest = 3, highest = 1;
  for (int i = 0; i < 2000; ++i) {
    float v = r.Rnd();
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 3.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // The draws cover the whole range, up to both ends.
  EXPECT_LT(lowest, 1.05f);
  EXPECT_GT(highest, 2.95f);
  EXPECT_FLOAT_EQ(RangeFloat(4, 4).Rnd(), 4.0f);
}

TEST(RangeFloat, ToStringPrintsBothEndsWithTheGivenDecimals) {
  EXPECT_EQ(RangeFloat(1.5f, -2).ToString(), "1.50 - -2.00");
  EXPECT_EQ(RangeFloat(0.1f, 10).ToString(3), "0.100 - 10.000");
  EXPECT_EQ(RangeFloat(1.4f, 2.6f).ToString(0), "1 - 3");
  EXPECT_EQ(RangeFloat(1.26f, 0).ToString(1), "1.3 - 0.0");
  EXPECT_EQ(RangeFloat(1, 2).ToString(-3), "1 - 2");  // nonsense decimals fall back to none
}

}  // namespace
}  // namespace QuorvinExtra
