#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "toolkit/CameraMaintainer.h"
#include "world/CameraController.h"

namespace {

using engine::Vec3;

TEST(CameraControllerTest, TheLookAheadAimsBelowAFlyingCheerleaderButNeverMoreThanFour) {
  struct Case {
    Vec3 v;
    bool flyingFree;
    float anticipate;
    Vec3 expected;
  };
  const Case cases[] = {
      {{0, -8, 4}, true, 0.25f, {0, -1.5f, 1}},  // falling: the full 6 downwards, a quarter second
      {{0, 0, 4}, true, 0.25f, {0, -1.5f, 1}},   // hanging still in the air: still 1.5 below
      {{0, 8, 4}, true, 0.25f, {0, -1.1f, 1}},   // rising: less far below
      {{3, -8, 0}, true, 1.0f, {0, -4, 0}},      // a long look-ahead is capped at 4; x is ignored
      {{0, -8, 4}, false, 0.25f, {0, 0, 1}},     // running or held by a bar: no downward look
  };
  for (const Case& c : cases) {
    const Vec3 got = CameraController::LookAhead(c.v, c.flyingFree, c.anticipate);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << "v.y " << c.v.y << " free " << c.flyingFree;
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
  }
}

TEST(CameraControllerTest, TheStandFramingBlendsInByTheExtraFactorAndTheShopReplacesBoth) {
  engine::Engine engine;
  auto* c = engine::GameObject::Create("Camera")->AddComponent<CameraController>();
  c->angle = 16;
  c->orientation = 0;
  c->offset = Vec3(0, 2, -10);
  c->standExtraAngle = -4;
  c->standExtraOffset = Vec3(0, -1, 6);
  c->shoppingAngle = 8;
  c->shoppingOrientation = 180;
  c->shoppingOffset = Vec3(0, 1, -5);
  Vec3 at, euler;
  c->Framing(Vec3(0, 0, 20), Vec3(0, 0, 1), 0, false, at, euler);
  EXPECT_NEAR(glm::length(at - Vec3(0, 2, 10)), 0, 1e-4f);
  EXPECT_FLOAT_EQ(euler.x, 16);
  c->Framing(Vec3(0, 0, 20), Vec3(0, 0, 1), 0.5f, false, at, euler);
  EXPECT_NEAR(glm::length(at - Vec3(0, 1.5f, 13)), 0, 1e-4f);
  EXPECT_FLOAT_EQ(euler.x, 14);
  c->Framing(Vec3(0, 0, 20), Vec3(0, 0, 1), 1, true, at, euler);
  EXPECT_NEAR(glm::length(at - Vec3(0, 1, 25)), 0, 1e-3f);  // turned round: the offset's -z points to +z
  EXPECT_FLOAT_EQ(euler.x, 8);
  EXPECT_NEAR(euler.y, 180, 1e-3f);
}

TEST(CameraMaintainerTest, APortraitNineBySixteenScreenGetsAboutFiftyEightAndAHalfDegreesUpright) {
  EXPECT_NEAR(QuorvinExtra::CameraMaintainer::VerticalFov(35, 9.0f / 16.0f), 58.54f, 0.05f);
  EXPECT_NEAR(QuorvinExtra::CameraMaintainer::VerticalFov(35, 1), 35, 1e-3f);
}

}  // namespace
