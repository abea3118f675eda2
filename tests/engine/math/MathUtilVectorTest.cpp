/*
 * Checks the Vec3 helpers for interpolation, stepping, angles and plane projection. Computed
 * components are compared within a tolerance through ExpectVecNear, while results that must land
 * exactly on an input use EXPECT_EQ. Zero vectors and inputs that are not unit length are covered
 * because normalising or dividing by their length is where these formulas go wrong.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"

namespace engine::math {
namespace {

// The tolerance is absolute and applies to each axis separately, so a failure shows which
// component is off.
void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathUtilVector, LerpClampsAndMoveTowardsNeverOvershoots) {
  ExpectVecNear(Lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), Vec3(1, 2, 3));
  ExpectVecNear(Lerp(Vec3(0), Vec3(2, 4, 6), 2.0f), Vec3(2, 4, 6));
  // The distance is 5, so a step of 2 covers 2/5 of (3, 4, 0).
  ExpectVecNear(MoveTowards(Vec3(0), Vec3(3, 4, 0), 2.0f), Vec3(1.2f, 1.6f, 0));
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(3, 4, 0), 10.0f), Vec3(3, 4, 0));
  // Start and target coincide, so there is no direction to normalise.
  EXPECT_EQ(MoveTowards(Vec3(1), Vec3(1), 0.0f), Vec3(1));
}

TEST(MathUtilVector, AngleIsUnsignedAndZeroForAZeroVector) {
  EXPECT_NEAR(Angle(kForward, kRight), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(kForward, -kForward), 180.0f, 1e-4f);
  EXPECT_NEAR(Angle(kForward, kForward * 5.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(Angle(kRight, Vec3(1, 1, 0)), 45.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Angle(Vec3(0), kRight), 0.0f);
  // 0.0057°: an acos of the float dot product would read exactly 0 here.
  EXPECT_NEAR(Angle(kRight, Vec3(1, 1e-4f, 0)), 1e-4f * kRad2Deg, 1e-6f);
}

TEST(MathUtilVector, SignedAngleTakesItsSignFromTheAxisSide) {
  struct Case {
    Vec3 from, to, axis;
    float expected;
  };
  // The sign follows the side of the axis on which cross(from, to) lies: forward to right crosses
  // along kUp, giving 90 about kUp and -90 about -kUp.
  const Case cases[] = {
      {kForward, kRight, kUp, 90},           {kForward, kRight, -kUp, -90},
      {kRight, kForward, kUp, -90},          {kForward, Vec3(1, 0, 1), kUp, 45},
      {kForward, kRight, Vec3(0, 1, 1), 90},  // axis need not be perpendicular or unit
      {kForward, -kForward, kUp, 180},        // cross is zero: the sign of 0 counts as +
      {kForward, -kForward, -kUp, 180},      {kForward, kForward, kUp, 0},
      {kForward, -kUp, kRight, 90},  // the nose going down is a positive turn about +x
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f)
        << "from (" << c.from.x << "," << c.from.y << "," << c.from.z << ") to (" << c.to.x << "," << c.to.y << ","
        << c.to.z << ")";
  }
}

TEST(MathUtilVector, ProjectOnPlaneRemovesTheNormalPart) {
  ExpectVecNear(ProjectOnPlane(Vec3(1, 2, 3), kUp), Vec3(1, 0, 3));
  // The normal's length must cancel out: dot is -4, divided by the squared length 4 is -1, and
  // subtracting -1 * (0, -2, 0) leaves (1, 0, 3).
  ExpectVecNear(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0, -2, 0)), Vec3(1, 0, 3));
  ExpectVecNear(ProjectOnPlane(Vec3(1, 1, 0), Vec3(1, 1, 0)), Vec3(0));
  // A zero normal defines no plane, so the vector comes back unchanged.
  ExpectVecNear(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0)), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine::math
