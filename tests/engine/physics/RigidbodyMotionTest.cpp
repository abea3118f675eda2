// Free fall, resting contact and the angular velocity rules of a single body.

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using RigidbodyMotionTest = PhysicsFixture;

TEST_F(RigidbodyMotionTest, DroppedBoxComesToRestOnTheGround) {
  Ground(0);
  // The unit box has a half height of 0.5, so on a floor at y = 0 its centre must settle at 0.5.
  // The 150 steps give it three seconds to fall and calm down.
  Rigidbody* box = Box("Box", Vec3(0.3f, 3, -0.2f));
  Step(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "resting on the floor, not in it";
  EXPECT_NEAR(box->transform().position().x, 0.3f, 0.01f);
  EXPECT_LT(glm::length(box->velocity()), 0.01f);
  EXPECT_LT(glm::length(box->angularVelocity()), 0.01f);
  // A second window catches slow creep or sinking that a single low velocity reading could miss.
  const Vec3 before = box->transform().position();
  Step(50);
  EXPECT_LT(glm::length(box->transform().position() - before), 1e-3f) << "still at rest a second later";
}

TEST_F(RigidbodyMotionTest, FallFollowsHalfGTSquaredWithTheLevelGravity) {
  physics().SetGravity(Vec3(0, -5.75f, 0));
  Rigidbody* ball = Ball("Ball", Vec3(0, 10, 0));
  const float g = 5.75f;
  for (int n = 1; n <= 50; ++n) {
    Step();
    const float t = static_cast<float>(n * kStep);
    // After 50 steps t = 1 and this gives 10 - 2.875 = 7.125. The stepped fall is 5.75 * 0.02 *
    // 0.02 * 1275 = 2.9325, so the ball is at 7.0675, just within the tolerance.
    const float expected = 10.0f - 0.5f * g * t * t;
    // Semi-implicit Euler runs ahead of the exact curve by g*h*t/2: 5.75 cm after a second.
    ASSERT_NEAR(ball->transform().position().y, expected, 0.5f * g * static_cast<float>(kStep) * t + 1e-3f)
        << "after " << n << " steps";
    ASSERT_NEAR(ball->velocity().y, -g * t, 1e-3f);
  }
}

TEST_F(RigidbodyMotionTest, VelocityChangeAddsExactlyTheAngularVelocityUpToTheCap) {
  physics().SetGravity(Vec3(0));
  // Mass 2 and three unequal sides would skew the result if a velocity change were divided by mass
  // or inertia.
  Rigidbody* body = Box("Spinner", Vec3(0, 5, 0), Vec3(0.4f, 0.2f, 0.6f), 2.0f);
  body->SetAngularDrag(0);
  Step();
  body->AddTorque(Vec3(2, 0, 0), ForceMode::VelocityChange);
  // Read before the next step, so the change must apply at once. The second torque then adds to
  // it: 2 - 0.5 = 1.5.
  EXPECT_FLOAT_EQ(body->angularVelocity().x, 2.0f);
  body->AddTorque(Vec3(-0.5f, 1.5f, 0), ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(body->angularVelocity().x, 1.5f);
  EXPECT_FLOAT_EQ(body->angularVelocity().y, 1.5f);

  body->SetAngularVelocity(Vec3(0, 0, 0));
  body->AddTorque(Vec3(0, 0, 20), ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body->angularVelocity()), Rigidbody::kDefaultMaxAngularVelocity, 1e-4f);
  body->SetMaxAngularVelocity(30);
  // The spin was clamped to the default cap, and 13 more must make 20, so the expected result
  // relies on that cap being 7.
  body->AddTorque(Vec3(0, 0, 13), ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body->angularVelocity()), 20.0f, 0.05f) << "a raised cap lets it spin faster";
}

}  // namespace
}  // namespace engine::test
