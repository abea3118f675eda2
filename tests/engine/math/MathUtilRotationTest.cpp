/*
 * Checks the rotation helpers by what the rotations do: most tests turn an axis vector and look
 * where it lands, or measure the angle between two rotations. Angles are in degrees, in a
 * left-handed frame where a positive turn about up takes forward to right. The first tests pin
 * down this convention and the order of the Euler turns, and the later ones build their expected
 * values on it with FromEuler and AngleAxis. Zero vectors, opposite directions and gimbal lock are
 * covered along with the ordinary cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace engine::math {
namespace {

::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected, float toleranceDegrees = 1e-3f) {
  // Comparing by angle accepts q and -q as equal, which a comparison by component would not. An
  // angle that is NaN fails the test below and is reported as a difference.
  float angle = Angle(actual, expected);
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees: (" << actual.w << ", "
                                       << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.w
                                       << ", " << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameDirection(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  // The distance between the two vectors also catches a wrong length, so expected directions must
  // be passed normalised.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The arguments are in the order w, x, y, z.
const Quat kIdentity(1, 0, 0, 0);

TEST(MathUtilRotation, FrameConventionForPositiveTurnsAboutEachAxis) {
  EXPECT_TRUE(SameDirection(FromEuler(90, 0, 0) * kForward, -kUp));  // forward flip: nose down
  EXPECT_TRUE(SameDirection(FromEuler(0, 90, 0) * kForward, kRight));
  EXPECT_TRUE(SameDirection(FromEuler(0, 0, 90) * kRight, kUp));
}

TEST(MathUtilRotation, FromEulerAppliesZThenXThenY) {
  // Each case gives a different answer under any other order of the same three turns.
  EXPECT_TRUE(SameDirection(FromEuler(90, 90, 0) * kUp, kRight));       // x then y (y then x: +z)
  // The z turn takes right to up, then the x turn takes up to forward.
  EXPECT_TRUE(SameDirection(FromEuler(90, 0, 90) * kRight, kForward));  // z then x (x then z: +y)
  EXPECT_TRUE(SameDirection(FromEuler(0, 90, 90) * kRight, kUp));       // z then y (y then z: -z)
  EXPECT_TRUE(SameRotation(FromEuler(Vec3(10, 20, 30)), FromEuler(10, 20, 30)));
}

TEST(MathUtilRotation, EulerReadsEachAngleInZeroTo360) {
  struct Case {
    Vec3 in, expected;
  };
  // Angles are brought into range by whole turns: -725 + 3 * 360 = 355. For the twin form, x = 200
  // gives 180 - 200 = -20, read as 340. At x = 90 only y - z can be told, so 30 - 40 = -10 is read
  // as 350; at x = -90 it is y + z = 70.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{10, 370, -725}, {10, 10, 355}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{270, 0, 0}, {270, 0, 0}},
      // x beyond ±90° reads as the twin decomposition (180 - x, y + 180, z + 180).
      {{120, 0, 0}, {60, 180, 180}},
      {{200, 10, 20}, {340, 190, 200}},
      // Gimbal lock: y and z turn about one axis, and the whole turn is read into y.
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 30, 40}, {270, 70, 0}},
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const Case& c : cases) {
    Quat q = FromEuler(c.in);
    Vec3 e = Euler(q);
    SCOPED_TRACE(::testing::Message() << "FromEuler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") read as ("
                                      << e.x << ", " << e.y << ", " << e.z << ")");
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // The bound is strict because a tiny negative angle plus 360 rounds to exactly 360 in a
      // float.
      EXPECT_LT(e[i], 360.0f);
      // The difference is taken round the circle, so a reading just under 360 still matches an
      // expected 0.
      EXPECT_NEAR(DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f) << "axis " << i;
    }
    // Whatever triple was chosen, it must build the same rotation again.
    EXPECT_TRUE(SameRotation(FromEuler(e), q));
  }
}

TEST(MathUtilRotation, EulerRoundTripsArbitraryAndNearLockRotations) {
  // A fixed seed repeats the same cases on every run, so a failing case number can be looked up
  // again.
  Random::Seed(1234);
  for (int i = 0; i < 2000; ++i) {
    // The angles span several turns each way. Of the 2000 cases 500 then get a new x near the
    // lock: i = 0, 8, 16 near +90 and i = 4, 12, 20 near -90.
    Vec3 in(Random::Range(-720, 720), Random::Range(-720, 720), Random::Range(-720, 720));
    // Every fourth case sits within a hair of the lock, where the split of y and z is ill-conditioned.
    if (i % 4 == 0) in.x = (i % 8 == 0 ? 90.0f : -90.0f) + Random::Range(-0.01f, 0.01f);
    Quat q = FromEuler(in);
    Vec3 e = Euler(q);
    for (int k = 0; k < 3; ++k) {
      // ASSERT ends the test at the first bad case instead of reporting up to 2000 of them.
      ASSERT_GE(e[k], 0.0f) << i;
      ASSERT_LT(e[k], 360.0f) << i;
    }
    // The rotations are compared rather than the angles, because many triples describe one
    // rotation.
    ASSERT_TRUE(SameRotation(FromEuler(e), q, 2e-3f))
        << "case " << i << ": (" << in.x << ", " << in.y << ", " << in.z << ")";
  }
}

TEST(MathUtilRotation, EulerOfAnUnnormalisedQuaternionReadsItsRotation) {
  Quat q = FromEuler(20, 40, 60);
  // Scaling changes the quaternion's length but not the rotation it stands for, so the angles must
  // come out unchanged.
  Vec3 e = Euler(q * 3.0f);
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.y, 40, 1e-3f);
  EXPECT_NEAR(e.z, 60, 1e-3f);
  // A zero quaternion holds no rotation at all and reads as zero angles, not NaN.
  EXPECT_EQ(Euler(Quat(0, 0, 0, 0)), Vec3(0));
}

TEST(MathUtilRotation, AngleAxisNormalisesTheAxisAndFollowsTheFrame) {
  EXPECT_TRUE(SameDirection(AngleAxis(90, Vec3(0, 2, 0)) * kForward, kRight));
  EXPECT_TRUE(SameDirection(AngleAxis(-90, kUp) * kForward, -kRight));
  EXPECT_TRUE(SameDirection(AngleAxis(90, kRight) * kForward, -kUp));
  EXPECT_TRUE(SameDirection(AngleAxis(180, kForward) * kRight, -kRight));
  // A zero axis cannot be normalised; the result is no turn, whatever the angle.
  EXPECT_TRUE(SameRotation(AngleAxis(45, Vec3(0)), kIdentity));
}

TEST(MathUtilRotation, AngleBetweenRotationsIsTheShortTurn) {
  EXPECT_NEAR(Angle(kIdentity, AngleAxis(30, kUp)), 30.0f, 1e-3f);
  // 270 degrees one way is 90 the other way, and the smaller one counts. The result therefore
  // never exceeds 180.
  EXPECT_NEAR(Angle(kIdentity, AngleAxis(270, kUp)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(AngleAxis(10, kRight), AngleAxis(190, kRight)), 180.0f, 1e-3f);
  Quat q = FromEuler(10, 20, 30);
  EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-3f);  // q and -q are one rotation
  // The cosine of so small a half angle rounds to 1 in a float, so an angle taken from it alone
  // would come out as 0 and miss this tolerance.
  EXPECT_NEAR(Angle(kIdentity, AngleAxis(0.01f, kUp)), 0.01f, 1e-4f);
}

TEST(MathUtilRotation, FromToRotationTurnsFromOntoTo) {
  EXPECT_TRUE(SameRotation(FromToRotation(kForward, kRight), AngleAxis(90, kUp)));
  EXPECT_TRUE(SameRotation(FromToRotation(kRight, kUp), AngleAxis(90, kForward)));
  // Only the directions matter, not the lengths.
  EXPECT_TRUE(SameRotation(FromToRotation(kForward * 3.0f, kRight * 0.5f), AngleAxis(90, kUp)));
  EXPECT_TRUE(SameRotation(FromToRotation(kForward, Vec3(0, -1, 1)), AngleAxis(45, kRight)));
  EXPECT_TRUE(SameRotation(FromToRotation(kUp, kUp), kIdentity));
  // A zero vector has no direction to turn from, so the result is no turn.
  EXPECT_TRUE(SameRotation(FromToRotation(Vec3(0), kUp), kIdentity));
}

TEST(MathUtilRotation, FromToRotationOfOppositeDirectionsIsAHalfTurn) {
  // Any perpendicular axis would do; a forward direction turns about up, as a character turning round does.
  EXPECT_TRUE(SameRotation(FromToRotation(kForward, -kForward), AngleAxis(180, kUp)));
  // Opposite vectors have a zero cross product, which gives no axis. These cases therefore check
  // only that the turn lands on `to` and measures 180 degrees, without fixing the axis. The last
  // vector lies almost along an axis but not quite.
  for (Vec3 from : {kUp, kRight, Vec3(1, 2, 3), Vec3(1e-4f, 0, -1)}) {
    Vec3 to = -from;
    Quat q = FromToRotation(from, to);
    EXPECT_TRUE(SameDirection(q * glm::normalize(from), glm::normalize(to), 1e-4f));
    EXPECT_NEAR(Angle(kIdentity, q), 180.0f, 1e-2f);
  }
}

TEST(MathUtilRotation, LookRotationAimsForwardAndKeepsUpClose) {
  EXPECT_TRUE(SameRotation(LookRotation(kRight), AngleAxis(90, kUp)));
  EXPECT_TRUE(SameRotation(LookRotation(-kForward), AngleAxis(180, kUp)));
  EXPECT_TRUE(SameRotation(LookRotation(Vec3(0, -1, 1)), FromEuler(45, 0, 0)));
  // Looking straight down with the head towards +z is the forward flip.
  EXPECT_TRUE(SameRotation(LookRotation(-kUp, kForward), FromEuler(90, 0, 0)));
  // A slanted up is straightened against forward, not followed.
  EXPECT_TRUE(SameRotation(LookRotation(kForward * 2.0f, Vec3(0, 1, 1)), kIdentity));
  // Forward is already right, so the turn is a pure roll: -90 about forward takes up to right.
  EXPECT_TRUE(SameRotation(LookRotation(kForward, kRight), AngleAxis(-90, kForward)));
  // A level direction needs no tilt, so up must stay exactly up.
  Quat q = LookRotation(Vec3(1, 0, 1));
  EXPECT_TRUE(SameDirection(q * kUp, kUp));
  EXPECT_TRUE(SameDirection(q * kForward, glm::normalize(Vec3(1, 0, 1))));
}

TEST(MathUtilRotation, LookRotationCopesWithForwardAlongUpOrZero) {
  // With forward along up, their cross product is zero and normalising it would give NaN. Forward
  // must still be met; how the result rolls about it is left open.
  for (Vec3 forward : {kUp, -kUp * 3.0f}) {
    Quat q = LookRotation(forward, kUp);
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_TRUE(SameDirection(q * kForward, glm::normalize(forward)));
  }
  // A zero up still lets forward be aimed, while a zero forward leaves nothing to aim and gives no
  // turn.
  EXPECT_TRUE(SameDirection(LookRotation(kRight, Vec3(0)) * kForward, kRight));
  EXPECT_TRUE(SameRotation(LookRotation(Vec3(0)), kIdentity));
}

TEST(MathUtilRotation, SlerpClampsAndTakesTheShortWay) {
  Quat target = AngleAxis(90, kUp);
  EXPECT_TRUE(SameRotation(Slerp(kIdentity, target, 0.5f), AngleAxis(45, kUp)));
  // A factor outside 0 to 1 is clamped, so 2 gives the target and -1 the start.
  EXPECT_TRUE(SameRotation(Slerp(kIdentity, target, 2.0f), target));
  EXPECT_TRUE(SameRotation(Slerp(kIdentity, target, -1.0f), kIdentity));
  // -target is the same rotation as target. Blended without changing its sign, the halfway point
  // would be 135 degrees the other way instead of 45.
  EXPECT_TRUE(SameRotation(Slerp(kIdentity, -target, 0.5f), AngleAxis(45, kUp)));
}

TEST(MathUtilRotation, RotateTowardsStepsByAtMostMaxDegrees) {
  Quat target = AngleAxis(90, kUp);
  EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, target, 30), AngleAxis(30, kUp)));
  // The limit of 120 exceeds the 90 that remain, so the step ends on the target without
  // overshooting.
  EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, target, 120), target));
  // The angle left is zero here, so a fraction of the way cannot be found by dividing by it.
  EXPECT_TRUE(SameRotation(RotateTowards(target, target, 5), target));
}

}  // namespace
}  // namespace engine::math
