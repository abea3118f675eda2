/*
 * Checks the one-dimensional helpers against values worked out by hand, including the inputs where
 * a naive formula breaks: NaN, empty ranges, reversed ends and negative lengths. Repeat, PingPong
 * and DeltaAngle run through tables of Case rows, and a failing row prints its own inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/MathUtil.h"

namespace engine::math {
namespace {

// a and b are the arguments in call order: value and length for Repeat and PingPong, start and
// target in degrees for DeltaAngle.
struct Case {
  float a, b, expected;
};

TEST(MathUtilScalar, Clamp01KeepsEveryInputInTheUnitRange) {
  EXPECT_FLOAT_EQ(Clamp01(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Clamp01(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Clamp01(7.0f), 1.0f);
  // Ordered comparisons with NaN are false, so a plain min/max clamp could let it through.
  EXPECT_FLOAT_EQ(Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(MathUtilScalar, LerpClampsTButLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Lerp(2, 6, 0.5f), 4.0f);
  EXPECT_FLOAT_EQ(Lerp(6, 2, 0.25f), 5.0f);
  EXPECT_FLOAT_EQ(Lerp(2, 6, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Lerp(2, 6, 3.0f), 6.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 6, 1.5f), 8.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 6, -0.5f), 0.0f);
}

TEST(MathUtilScalar, InverseLerpFindsTheClampedFractionAndIsZeroForAnEmptyRange) {
  EXPECT_FLOAT_EQ(InverseLerp(2, 6, 4), 0.5f);
  // A descending range works too: (5 - 6) / (2 - 6) = 0.25.
  EXPECT_FLOAT_EQ(InverseLerp(6, 2, 5), 0.25f);
  EXPECT_FLOAT_EQ(InverseLerp(2, 6, 10), 1.0f);
  EXPECT_FLOAT_EQ(InverseLerp(2, 6, -10), 0.0f);
  // A zero-width range would otherwise divide 0 by 0.
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0.0f);
}

TEST(MathUtilScalar, RepeatWrapsIntoTheHalfOpenRange) {
  // Negative values wrap upwards, so -1 in 4 is 3 where fmod gives -1. Exact multiples give 0, as
  // does a zero or negative length.
  const Case cases[] = {
      {-1, 4, 3}, {9, 4, 1},        {9.5f, 4, 1.5f}, {4, 4, 0}, {0, 4, 0},
      {-4, 4, 0}, {-0.5f, 2, 1.5f}, {725, 360, 5},   {5, 0, 0}, {5, -2, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Repeat(c.a, c.b), c.expected) << c.a << " in " << c.b;

  // So tiny a negative that t + length rounds to length: must still land inside [0, length).
  float r = Repeat(-1e-9f, 4.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 4.0f);
}

TEST(MathUtilScalar, PingPongBouncesBetweenZeroAndLength) {
  // The period is twice the length: 5.5 over 2 wraps at 4 to 1.5, and 3 folds back to 4 - 3 = 1.
  const Case cases[] = {
      {0, 2, 0}, {0.5f, 2, 0.5f}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5.5f, 2, 1.5f}, {-1, 2, 1}, {3, 0, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PingPong(c.a, c.b), c.expected) << c.a << " over " << c.b;
}

TEST(MathUtilScalar, DeltaAngleIsTheShortestSignedTurn) {
  // Half turns come out as +180 in either direction, and -190 becomes -190 + 360 = 170.
  const Case cases[] = {
      {0, 90, 90},   {90, 0, -90},  {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
      {180, 0, 180}, {0, 540, 180}, {0, -190, 170}, {720, 0, 0},    {-45, 45, 90},
  };
  for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(MathUtilScalar, MoveTowardsStepsByAtMostMaxDeltaAndStopsOnTarget) {
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(10, 0, 3), 7.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0, 2, 3), 2.0f);
  // A negative step backs away from the target.
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, -1), -1.0f);
}

}  // namespace
}  // namespace engine::math
