// Anchors, pivots, sizes and offsets place elements the same way at every window size, scaled from the
// reference portrait resolution.

#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

struct WindowCase {
  int width;
  int height;
  float match;
};

class RectPlacementTest : public UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RectPlacementTest, AnchorsAndPivotsPlacePanelsWhereExpected) {
  const WindowCase w = GetParam();
  Screen::Set(w.width, w.height);
  Canvas* canvas = MakeCanvas({1080, 1920}, w.match);
  Transform* root = &canvas->transform();
  // A badge hung from the top-right corner, a bar stretched along the bottom with margins, and a square
  // whose bottom-left corner sits on the badge's centre.
  RectTransform* badge = Element("Badge", root, {1, 1}, {1, 1}, {300, 200}, {-20, -40});
  RectTransform* bar = RectTransform::Create("Bar", root);
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {-40, 150};
  bar->anchoredPosition = {0, 30};
  RectTransform* dot = Element("Dot", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {50, 50});
  ui().UpdateLayout();

  const float s = Canvas::ComputeScaleFactor(Vec2(w.width, w.height), {1080, 1920}, w.match);
  const float W = static_cast<float>(w.width), H = static_cast<float>(w.height);
  ExpectRect(badge->screenRect(), {W - 320 * s, 40 * s, 300 * s, 200 * s});
  ExpectRect(bar->screenRect(), {20 * s, H - 180 * s, W - 40 * s, 150 * s});
  const UiRect b = badge->screenRect();
  ExpectRect(dot->screenRect(), {b.x + b.width / 2, b.y + b.height / 2 - 50 * s, 50 * s, 50 * s});
  EXPECT_NEAR(bar->size().x, W / s - 40, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, RectPlacementTest,
                         ::testing::Values(WindowCase{540, 960, 0}, WindowCase{1080, 1920, 0},
                                           WindowCase{1920, 1080, 0}, WindowCase{1920, 1080, 1},
                                           WindowCase{720, 1600, 0.5f}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "_match" + std::to_string(static_cast<int>(info.param.match * 10));
                         });

TEST(CanvasScaleTest, MatchBlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{540, 960}, 0, 0.5f},      {{540, 960}, 1, 0.5f},      {{1920, 1080}, 0, 1920.0f / 1080.0f},
      {{1920, 1080}, 1, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f}, {{1080, 1920}, 0.3f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

class RectTransformTest : public UiFixture {
 protected:
  RectTransformTest() {
    canvas = MakeCanvas();
    panel = Element("Panel", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 0});
    ui().UpdateLayout();
  }
  Canvas* canvas;
  RectTransform* panel;
};

TEST_F(RectTransformTest, TheTransformFollowsTheAnchoredPositionAndMovesTheElementWhenMoved) {
  EXPECT_EQ(Vec2(panel->transform().localPosition()), Vec2(100, 0));  // pivot relative to the canvas centre
  panel->anchoredPosition = {0, 200};
  ui().UpdateLayout();
  EXPECT_EQ(Vec2(panel->transform().localPosition()), Vec2(0, 200));

  // What a position tween does: move the Transform. The element and its anchoredPosition follow.
  panel->transform().SetLocalPosition({-300, 0, 0});
  ui().UpdateLayout();
  EXPECT_EQ(panel->anchoredPosition, Vec2(-300, 0));
  ExpectRect(panel->screenRect(), {70, 455, 100, 50});  // pivot at (270 - 150, 480) on screen
}

TEST_F(RectTransformTest, ScaleAndRotationTurnTheElementAboutItsPivot) {
  panel->transform().SetLocalScale({2, 2, 1});
  ui().UpdateLayout();
  // Centre at (270 + 50, 480) on screen; twice the size around it.
  ExpectRect(panel->screenRect(), {320 - 100, 480 - 50, 200, 100});

  panel->transform().SetLocalScale({1, 1, 1});
  panel->transform().SetLocalRotation(math::AngleAxis(90, {0, 0, 1}));
  ui().UpdateLayout();
  ExpectRect(panel->screenRect(), {320 - 25, 480 - 50, 50, 100});
  EXPECT_TRUE(panel->ContainsScreenPoint({320, 480 - 45}));
  EXPECT_FALSE(panel->ContainsScreenPoint({320 + 45, 480}));  // inside the unturned rect, outside the turned one
  // Counter-clockwise on screen: the local right edge now faces up.
  Vec2 right = panel->LocalToScreen({100, 0});
  EXPECT_NEAR(right.x, 320, 1e-3f);
  EXPECT_NEAR(right.y, 480 - 50, 1e-3f);
}

TEST_F(RectTransformTest, AScaledToZeroElementContainsNothing) {
  panel->transform().SetLocalScale({0, 0, 1});
  ui().UpdateLayout();
  EXPECT_FALSE(panel->ContainsScreenPoint({320, 480}));
}

}  // namespace
}  // namespace engine::test
