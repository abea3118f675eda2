/*
 * Checks the launch velocity and flight time computed for a throw that peaks a given height above
 * the higher of its two ends. The parameterised test flies the result through Ballistic, an
 * independent formula, and compares landing point and peak. The remaining tests cover the sign of
 * gravity and gravity of zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/TrajectoryCalculator.h"

namespace {

using engine::Vec3;
using QuorvinExtra::TrajectoryCalculator;

// Where a body starting at `from` with `v` is after `t` seconds under vertical acceleration `g` (< 0).
Vec3 Ballistic(const Vec3& from, const Vec3& v, float g, float t) {
  return from + v * t + Vec3(0, 0.5f * g * t * t, 0);
}

// The height counts from the higher end and not from the start, and gravity may have either sign.
struct ArcCase {
  Vec3 from, to;
  float height, gravity;
};

class TrajectoryCalculatorArcs : public ::testing::TestWithParam<ArcCase> {};

// In the first launch the peak is 2 + 5 = 7, which is 5.8 above the start. That takes an upward
// speed of sqrt(2 * 5.75 * 5.8), about 8.17, and 1.42 s; the fall of 5 to the pad takes another
// 1.32 s.
TEST_P(TrajectoryCalculatorArcs, TheArcRisesByTheHeightAboveTheHigherEndAndPassesThroughTheTarget) {
  const ArcCase c = GetParam();
  float time = 0;
  const Vec3 v = TrajectoryCalculator::CalculateStartVelocity(c.from, c.to, c.height, c.gravity, time);
  // Ballistic expects a downward acceleration, so the sign is normalised here the way the
  // calculator has to treat it.
  const float g = -std::abs(c.gravity);
  const Vec3 end = Ballistic(c.from, v, g, time);
  EXPECT_NEAR(end.x, c.to.x, 1e-3f);
  EXPECT_NEAR(end.y, c.to.y, 1e-3f);
  EXPECT_NEAR(end.z, c.to.z, 1e-3f);
  // Apex: where the vertical speed is zero.
  const float tApex = v.y / -g;
  // The peak must lie within the flight. A solution that reaches the target while still rising
  // would have its peak after the landing.
  EXPECT_GT(tApex, 0);
  EXPECT_LT(tApex, time);
  EXPECT_NEAR(Ballistic(c.from, v, g, tApex).y, std::max(c.from.y, c.to.y) + c.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Launches, TrajectoryCalculatorArcs,
                         ::testing::Values(ArcCase{{0, 1.2f, 0}, {0, 2, 12}, 5, -5.75f},    // first level, up to a pad
                                           ArcCase{{0, 4, 10}, {0, 1, 16}, 2.5f, -5.75f},   // down to a lower pad
                                           ArcCase{{1, 1, 0}, {-2, 1, 30}, 10.5f, -2.75f},  // bonus, sideways
                                           ArcCase{{0, 1, 0}, {0, 1, 8}, 5, 5.75f}));       // positive gravity

TEST(TrajectoryCalculatorTest, APositiveGravityGivesTheSameLaunchAsItsNegative) {
  float tNeg = 0, tPos = 0;
  const Vec3 a = TrajectoryCalculator::CalculateStartVelocity({0, 1, 0}, {0, 3, 9}, 4, -5.75f, tNeg);
  const Vec3 b = TrajectoryCalculator::CalculateStartVelocity({0, 1, 0}, {0, 3, 9}, 4, 5.75f, tPos);
  // Exact equality is intended: only the sign of gravity differs, and it must not reach the
  // arithmetic.
  EXPECT_EQ(a, b);
  EXPECT_EQ(tNeg, tPos);
}

// Zero gravity would put a zero under the divisions for the times, so the results are checked for
// being finite and for still heading towards the target.
TEST(TrajectoryCalculatorTest, NoGravityStillGivesAFiniteLaunch) {
  float time = 0;
  const Vec3 v = TrajectoryCalculator::CalculateStartVelocity({0, 1, 0}, {0, 1, 9}, 4, 0, time);
  EXPECT_TRUE(std::isfinite(time));
  EXPECT_TRUE(std::isfinite(v.y));
  EXPECT_GT(v.z, 0);
}

}  // namespace
