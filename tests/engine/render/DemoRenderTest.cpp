// Renders the demo scene exactly as `brindlewick --demo --screenshot` does and checks what is in the
// picture where it should be, rather than comparing against a stored image that every driver update
// would break.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "app/demo/Demo.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/GlFixture.h"

namespace engine::test {
namespace {

class DemoRenderTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (HasFatalFailure()) return;
    scene = BuildDemoScene();
    BuildDemoUi();
    Step(59);  // frame 60 is the one the screenshot command saves
    Shoot();
  }
  DemoScene scene;
};

TEST_F(DemoRenderTest, SkyShowsWhereNothingIsDrawn) {
  EXPECT_TRUE(Near(At(3, 3), scene.sky));
  EXPECT_TRUE(Near(At(frame_.width() - 4, 3), scene.sky));
}

TEST_F(DemoRenderTest, CrateTopIsLitAndItsSideInShade) {
  const Vec3 c = scene.crate->transform().position();
  const Vec3 h = scene.crateSize * 0.5f;
  Pixel top = AtWorld(c + Vec3(0.45f, h.y, -0.45f));  // the front corner: a small crate sits on the middle
  Pixel side = AtWorld(c + Vec3(h.x, -0.2f, 0));      // +x faces away from the sun
  EXPECT_GT(top.Luma(), side.Luma() * 1.25f) << "top " << top.Luma() << " side " << side.Luma();
  // Both still read as the crate's orange.
  for (const Pixel& p : {top, side}) {
    EXPECT_GT(p.r, p.g);
    EXPECT_GT(p.g, p.b);
  }
  EXPECT_GT(top.r, 0.85f);
}

TEST_F(DemoRenderTest, TrampolinePadShowsItsPink) {
  // The front half of the pad: the cheerleader's shadow falls on its centre.
  const Vec3 pad = scene.trampolinePad->transform().position() + Vec3(0, 0.02f, -0.55f);
  Pixel p = AtWorld(pad);
  EXPECT_GT(p.r, 0.85f);
  EXPECT_LT(p.g, p.r - 0.35f);
  EXPECT_GT(p.b, p.g);
}

TEST_F(DemoRenderTest, PanelCoversTheBottomOfTheScreen) {
  DemoPanelLayout panel = DemoPanel(frame_.width(), frame_.height());
  // Left of the button, below the white bar: only the panel's own colour, nearly opaque.
  Pixel p = At(static_cast<int>(panel.x + 24), static_cast<int>(panel.y + panel.height * 0.6f));
  EXPECT_TRUE(Near(p, panel.color, 0.1f));
  // Just above the panel the scene shows through.
  Pixel above = At(static_cast<int>(panel.x + 24), static_cast<int>(panel.y - 12));
  EXPECT_FALSE(Near(above, panel.color, 0.1f));
}

TEST_F(DemoRenderTest, FireworksAreInTheAir) {
  auto* fw = scene.fireworks->GetComponent<ParticleSystem>();
  ASSERT_GT(fw->particleCount(), 50);
  EXPECT_GT(render().stats().particles, 50);
  // Where the burst is, the sky is covered by sparks: count pixels near the burst centre off the sky colour.
  Vec3 s = Camera::main()->WorldToScreenPoint(scene.fireworks->transform().position());
  int covered = 0, total = 0;
  for (int dy = -60; dy <= 60; dy += 6) {
    for (int dx = -60; dx <= 60; dx += 6) {
      ++total;
      if (!Near(At(static_cast<int>(s.x) + dx, frame_.height() - 1 - static_cast<int>(s.y) + dy), scene.sky, 0.04f)) {
        ++covered;
      }
    }
  }
  EXPECT_GT(covered, total / 4);
}

TEST_F(DemoRenderTest, ScreenshotWritesTheFrameAsAPng) {
  const std::string path = (std::filesystem::temp_directory_path() / "brindlewick_demo_test.png").string();
  std::remove(path.c_str());
  render().RequestScreenshot(path);
  Step();
  ASSERT_TRUE(render().lastScreenshotWritten());
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, frame_.width());
  EXPECT_EQ(h, frame_.height());
  // Top-left is sky in the file too: rows are stored top first.
  EXPECT_TRUE(Near({data[0] / 255.0f, data[1] / 255.0f, data[2] / 255.0f}, scene.sky));
  EXPECT_EQ(data[3], 255);
  stbi_image_free(data);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine::test
