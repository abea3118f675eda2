/*
 * Checks how a camera maps world points to viewport, screen and clip space, which camera counts as
 * the main one, and when a frame without a camera logs a warning. Each test makes its cameras from
 * a position and a point to look at. Viewport x and y are 0.5 at the centre and 1 at the right and
 * top edges, while z is the distance ahead, negative behind the camera.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, PointsAheadOnPlusZAreVisibleWithPlusXRightAndPlusYUp) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  Vec3 ahead = cam->WorldToViewportPoint({0, 0, 5});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);
  EXPECT_GT(cam->WorldToViewportPoint({1, 0, 5}).x, 0.5f);
  EXPECT_GT(cam->WorldToViewportPoint({0, 1, 5}).y, 0.5f);
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f);

  // The same holds in clip space: depth inside -1..1 only between the clip planes.
  Vec4 clip = cam->viewProjectionMatrix() * Vec4(0, 0, 5, 1);
  EXPECT_GT(clip.w, 0.0f);
  EXPECT_LT(std::abs(clip.z / clip.w), 1.0f);
  // Half the near distance is still in front of the camera but outside the depth range, so it
  // falls below -1.
  Vec4 tooNear = cam->viewProjectionMatrix() * Vec4(0, 0, cam->nearClipPlane * 0.5f, 1);
  EXPECT_LT(tooNear.z / tooNear.w, -1.0f);
}

TEST_F(CameraTest, VerticalFieldOfViewMapsItsEdgeToTheScreenEdge) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  // The tangent of 45 degrees is 1, so 4 units ahead the view reaches 4 up and 4 * 540 / 960 =
  // 2.25 sideways.
  cam->fieldOfView = 90.0f;
  // At 90 degrees the top edge is where y equals the distance.
  EXPECT_NEAR(cam->WorldToViewportPoint({0, 4, 4}).y, 1.0f, 1e-4f);
  // Portrait: the horizontal edge is narrower by the aspect.
  EXPECT_NEAR(cam->WorldToViewportPoint({4 * 540.0f / 960.0f, 0, 4}).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsForward) {
  Camera* cam = MakeCamera({2, 1, 0}, {10, 1, 0});  // yawed to look along +x
  // From x = 2 to x = 7 at the camera's own height: dead centre, 5 units ahead.
  Vec3 p = cam->WorldToViewportPoint({7, 1, 0});
  EXPECT_NEAR(p.x, 0.5f, 1e-4f);
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);
  // Looking along +x, the world's -z is on the right.
  EXPECT_GT(cam->WorldToViewportPoint({7, 1, -1}).x, 0.5f);
}

TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreenPoint) {
  Camera* cam = MakeCamera({1, 3, -4}, {0, 0, 6});
  cam->fieldOfView = 50.0f;
  for (Vec3 world : {Vec3(0, 0, 6), Vec3(-2, 1, 3), Vec3(3, -1, 12)}) {
    Vec3 screen = cam->WorldToScreenPoint(world);
    // The screen point must keep its z: x and y alone fix only a ray, and the depth picks the
    // point on it.
    Vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
  }
  Vec3 centre = cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward() * 3.0f);
  EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraWithTheHighestDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 1});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 1});
  b->depth = 2;
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  DestroyImmediate(&a->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AFrameWithoutACameraWarnsOnlyWhenItHasMeshesToShow) {
  support::LogCapture log;
  render().SetDrawFrames(true);
  render().RenderFrame();  // a splash of UI alone, or nothing yet, needs no camera
  EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
  MakeMesh(ProceduralMeshes::Box(), std::make_shared<Material>(), {0, 0, 5});
  render().RenderFrame();
  render().RenderFrame();
  // Comparing the whole list catches a repeated warning as well as a missing one, since two frames
  // had a mesh to show.
  EXPECT_EQ(log.Of(LogLevel::Warning),
            std::vector<std::string>{"Render: no enabled Camera in the scene; only the UI is drawn"})
      << "once";
}

TEST_F(CameraTest, ScaledCameraObjectDoesNotDistortTheView) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  Vec3 before = cam->WorldToViewportPoint({1, 2, 5});
  // If the view took in this scale, the point (1, 2, 5) would be seen as (1/3, 4, 2.5).
  cam->transform().SetLocalScale({3, 0.5f, 2});
  Vec3 after = cam->WorldToViewportPoint({1, 2, 5});
  EXPECT_NEAR(glm::distance(before, after), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
