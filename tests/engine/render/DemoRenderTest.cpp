// Renders the demo scene exactly as `brindlewick --demo --screenshot` does and checks what is in the
// picture where it should be, rather than comparing against a stored image that every driver update
// would break. Building and rendering the scene is nearly all of each check's time, so the suite renders
// it once and every test reads that frame (CMake runs the suite as one test, in one process).

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/demo/Demo.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/QuietLog.h"

namespace engine::test {
namespace {

class DemoRenderTest : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  static void SetUpTestSuite() {
    quiet_ = std::make_unique<support::QuietLog>();
    window_.reset(CreateOffscreenWindow(&problem_));
    if (!window_) {
      problem_ = "No GL context for the render tests: " + problem_;
      return;
    }
    engine_ = std::make_unique<Engine>();
    Screen::Set(window_->drawableWidth(), window_->drawableHeight());
    std::string error;
    auto renderer = GlRenderer::Create(&Window::GetProcAddress, window_->isGles(), &error);
    if (!renderer) {
      problem_ = "GL renderer failed on " + window_->glVersion() + ": " + error;
      return;
    }
    render().SetRenderer(std::move(renderer));
    render().settings.fog = false;
    scene = BuildDemoScene();
    BuildDemoUi();
    for (int i = 0; i < 60; ++i) engine_->Frame(kFrameSeconds);  // frame 60 is the one the screenshot command saves
    if (!render().CaptureFrame(frame_)) problem_ = "the rendered frame could not be read back";
    // What the frame showed, kept for the tests: the screenshot test plays on.
    fireworkParticles_ = scene.fireworks->GetComponent<ParticleSystem>()->particleCount();
    drawnParticles_ = render().stats().particles;
  }
  static void TearDownTestSuite() {
    scene = {};
    engine_.reset();
    window_.reset();
    quiet_.reset();
  }

  void SetUp() override { ASSERT_TRUE(problem_.empty()) << problem_; }

  static RenderSystem& render() { return RenderSystem::Current(); }
  static void Step() { engine_->Frame(kFrameSeconds); }
  static Pixel At(int x, int y) { return PixelAt(frame_, x, y); }
  static Pixel AtWorld(const Vec3& world) { return PixelAtWorld(frame_, world); }

  static inline DemoScene scene;
  static inline Texture frame_;
  static inline int fireworkParticles_ = 0;
  static inline int drawnParticles_ = 0;

 private:
  // Declared in teardown order, last first: the engine goes before its window, the quiet log after both.
  static inline std::unique_ptr<support::QuietLog> quiet_;
  static inline std::unique_ptr<Window> window_;
  static inline std::unique_ptr<Engine> engine_;
  static inline std::string problem_;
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
  ASSERT_GT(fireworkParticles_, 50);
  EXPECT_GT(drawnParticles_, 50);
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

// Last of the suite: it plays a frame past the one the others read.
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
