// A camera moved by the fixed steps (a follow that runs with the physics) is drawn between its last two
// step poses, so the picture pans on every frame at 60 frames a second; a cut is drawn where it lands,
// and a camera moved every frame is drawn as it is.

#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class CameraDrawPoseTest : public RenderFixture {
 protected:
  // Runs a frame and returns where the frame's camera stood.
  Vec3 DrawnFrame() {
    engine.Frame(kFrame);
    return render().lastFrame().camera.position;
  }
};

TEST_F(CameraDrawPoseTest, ACameraMovedByFixedStepsPansOnEveryFrameBetweenItsSteps) {
  Camera* cam = MakeCamera(Vec3(0, 2, -10), Vec3(0, 0, 0));
  Transform& t = cam->transform();
  const int hook = engine.AddHook(FrameStage::FixedTweens, [&t] { t.SetPosition(t.position() + Vec3(0.05f, 0, 0)); });
  std::vector<Vec3> drawn;
  for (int i = 0; i < 62; ++i) drawn.push_back(DrawnFrame());
  engine.RemoveHook(hook);
  for (size_t i = 3; i < drawn.size(); ++i) {
    EXPECT_GT(drawn[i].x, drawn[i - 1].x) << "frame " << i;
    // At most one step behind where the steps have it, never ahead.
    EXPECT_LE(drawn[i].x, t.position().x + 1e-5f);
  }
  EXPECT_LT(drawn.back().x, t.position().x) << "drawn between steps, not at the last one";
  EXPECT_GE(drawn.back().x, t.position().x - 0.05f - 1e-5f);
}

TEST_F(CameraDrawPoseTest, ACutIsDrawnWhereItLandsAndAPerFrameMoveAsItIs) {
  Camera* cam = MakeCamera(Vec3(0, 2, -10), Vec3(0, 0, 0));
  Transform& t = cam->transform();
  const int hook = engine.AddHook(FrameStage::FixedTweens, [&t] { t.SetPosition(t.position() + Vec3(0.05f, 0, 0)); });
  for (int i = 0; i < 10; ++i) DrawnFrame();
  // A cut in a frame's Update: 50 m away, never drawn in between.
  const int cut = engine.AddHook(FrameStage::Update, [&t] { t.SetPosition(Vec3(50, 2, -10)); });
  EXPECT_EQ(DrawnFrame(), Vec3(50, 2, -10));
  engine.RemoveHook(cut);
  for (int i = 0; i < 6; ++i) EXPECT_GE(DrawnFrame().x, 50.0f);
  engine.RemoveHook(hook);
  // Moved every frame in Update: drawn exactly where it is.
  const int perFrame = engine.AddHook(FrameStage::Update, [&t] { t.SetPosition(t.position() + Vec3(0, 0.01f, 0)); });
  for (int i = 0; i < 8; ++i) EXPECT_EQ(DrawnFrame(), t.position());
  engine.RemoveHook(perFrame);
}

}  // namespace
}  // namespace engine::test
