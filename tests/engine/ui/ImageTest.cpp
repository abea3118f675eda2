// Images draw what designers ask for: solid and rounded rectangles, outlines, fills and sprites. Checked
// by probing the draw list the way a renderer would show it.

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Draws one image with different settings and samples the resulting draw list at chosen pixels.
// Draw rebuilds the list from the current properties, while the probes read the list as last
// built, so a changed property shows up only after another Draw. The fill cases share one
// parameterised test, and the sprite test writes its own small picture to load.
const Color kTeal{0.1f, 0.6f, 0.7f, 1};

class ImageTest : public UiFixture {
 protected:
  ImageTest() {
    // One canvas unit per pixel keeps the numbers readable.
    canvas = MakeCanvas({540, 960});
    // Centred on the canvas, the image covers x 170 to 370 and y 430 to 530, with y pointing down.
    rt = Element("Image", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    image = rt->gameObject().AddComponent<Image>();
    image->color = kTeal;
  }
  const UiDrawList& Draw() { return ui().BuildDrawList(); }
  // Alpha is 0 where nothing was drawn, so this doubles as a coverage test.
  float AlphaAt(Vec2 p) { return ProbeColor(ui().drawList(), p).a; }

  Canvas* canvas;
  RectTransform* rt;
  Image* image;
};

TEST_F(ImageTest, ASolidImageCoversExactlyItsRect) {
  const UiDrawList& list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  ExpectRect(VertexBounds(list), {170, 430, 200, 100});
  ExpectColorNear(ProbeColor(list, {270, 480}), kTeal);
  // The samples one pixel inside a corner and one pixel outside the left and bottom edges pin the
  // border down to the pixel.
  ExpectColorNear(ProbeColor(list, {171, 431}), kTeal);
  EXPECT_EQ(ProbeColor(list, {169, 480}).a, 0.0f);
  EXPECT_EQ(ProbeColor(list, {270, 531}).a, 0.0f);
}

TEST_F(ImageTest, RoundedCornersLeaveTheCornersEmptyAndTheEdgesSoft) {
  image->cornerRadius = 30;
  Draw();
  // This point is (2, 2) from the rect's corner and about 39.6 from the arc's centre at (30, 30),
  // so it lies well outside the radius of 30.
  EXPECT_LT(AlphaAt({172, 432}), 0.05f);  // deep in the cut-off corner
  EXPECT_GT(AlphaAt({270, 432}), 0.95f);  // the straight top edge
  EXPECT_GT(AlphaAt({180, 440}), 0.95f);  // inside the arc: 30 - |(10, 10) - (30, 30)| > 1
  float edge = AlphaAt({270, 430.1f});    // half a pixel of fade across the border
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.8f);
}

TEST_F(ImageTest, AnOutlineFramesTheFill) {
  image->cornerRadius = 20;
  image->outlineWidth = 10;
  image->outlineColor = Color::Black();
  Draw();
  // The outline grows inwards: with a width of 10, x = 175 is 5 pixels in from the left edge and
  // black, while x = 185 is 15 in and shows the fill.
  ExpectColorNear(ProbeColor(ui().drawList(), {175, 480}), Color::Black());
  ExpectColorNear(ProbeColor(ui().drawList(), {270, 525}), Color::Black());
  ExpectColorNear(ProbeColor(ui().drawList(), {185, 480}), kTeal);
  ExpectColorNear(ProbeColor(ui().drawList(), {270, 480}), kTeal);

  // A fill amount cuts the body; the outline keeps framing the whole rect.
  image->fillMethod = ImageFillMethod::Horizontal;
  // Half of the width ends the body at x = 270, so 250 is filled and 290 empty, yet the right-hand
  // outline at 365 remains.
  image->fillAmount = 0.5f;
  Draw();
  ExpectColorNear(ProbeColor(ui().drawList(), {250, 480}), kTeal);
  EXPECT_EQ(AlphaAt({290, 480}), 0.0f);
  ExpectColorNear(ProbeColor(ui().drawList(), {365, 480}), Color::Black());
  image->fillAmount = 0;
  Draw();
  EXPECT_EQ(AlphaAt({250, 480}), 0.0f);
  ExpectColorNear(ProbeColor(ui().drawList(), {175, 480}), Color::Black());
}

struct FillCase {
  const char* name;
  ImageFillMethod method;
  // The meaning depends on the method: in the cases below 0 is left and 1 right for horizontal, 0
  // is bottom for vertical, and 2 is top for radial.
  int origin;
  bool clockwise;
  float amount;
  std::vector<Vec2> filled;  // offsets from the centre (screen pixels, y down)
  std::vector<Vec2> empty;
  // GoogleTest finds this by argument lookup and prints the case's name in failure messages
  // instead of its raw bytes.
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, TheFillAmountCutsTheImage) {
  const FillCase& c = GetParam();
  // A square puts the quadrant boundaries of a radial fill through equal quarters, and offsets of
  // up to 100 from the centre stay inside it.
  rt->sizeDelta = {200, 200};
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.amount;
  Draw();
  const Vec2 centre(270, 480);
  for (Vec2 p : c.filled) EXPECT_GT(AlphaAt(centre + p), 0.95f) << "filled at " << p.x << "," << p.y;
  for (Vec2 p : c.empty) EXPECT_LT(AlphaAt(centre + p), 0.05f) << "empty at " << p.x << "," << p.y;
}

// A linear fill of 0.25 covers 50 of the 200 pixels. From the left that is offsets -100 to -50, so
// -55 must be filled and -45 empty. Vertical offsets grow downwards, so a fill from the bottom
// covers 50 to 100. A clockwise quarter from the top is the upper right quadrant, and three
// quarters leave just the upper left one open, which gives the shape an inward corner at the
// centre. The last argument names the tests; GoogleTest needs those names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 ImageFillMethod::Horizontal,
                 0,
                 true,
                 0.25f,
                 {{-90, 0}, {-55, 90}},
                 {{-45, 0}, {50, 0}}},
        FillCase{"HorizontalFromRight", ImageFillMethod::Horizontal, 1, true, 0.25f, {{90, 0}}, {{45, 0}, {-50, 0}}},
        FillCase{"VerticalFromBottom", ImageFillMethod::Vertical, 0, true, 0.25f, {{0, 90}}, {{0, 45}, {0, -50}}},
        FillCase{"RadialQuarterFromTopClockwise",
                 ImageFillMethod::Radial360,
                 2,
                 true,
                 0.25f,
                 {{50, -50}, {5, -90}, {90, -5}},
                 {{-50, -50}, {50, 50}, {-50, 50}}},
        FillCase{"RadialQuarterFromTopCounterClockwise",
                 ImageFillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 {{-50, -50}},
                 {{50, -50}, {50, 50}, {-50, 50}}},
        FillCase{"RadialThreeQuartersIsNotConvex",
                 ImageFillMethod::Radial360,
                 2,
                 true,
                 0.75f,
                 {{50, -50}, {50, 50}, {-50, 50}},
                 {{-50, -50}, {-5, -90}}},
        FillCase{"RadialEmpty", ImageFillMethod::Radial360, 0, true, 0.0f, {}, {{50, 50}, {0, 90}}},
        FillCase{"RadialFull", ImageFillMethod::Radial360, 0, true, 1.0f, {{50, 50}, {-50, -50}, {0, 90}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, ASpriteCutFromAnAtlasMapsTheRegionsTextureCoordinates) {
  support::TempDir dir;
  // 64x32: left half red, right half blue.
  std::vector<unsigned char> px(64 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Four bytes per pixel, row by row; green is never written and stays at the vector's initial
      // 0.
      unsigned char* p = &px[static_cast<size_t>(y * 64 + x) * 4];
      p[0] = x < 32 ? 255 : 0;
      p[2] = x < 32 ? 0 : 255;
      p[3] = 255;
    }
  }
  std::filesystem::path file = dir.path() / "atlas.png";
  // The last argument is the row stride in bytes, and the function returns 0 on failure.
  ASSERT_NE(stbi_write_png(file.c_str(), 64, 32, 4, px.data(), 64 * 4), 0);

  // The region is given in pixels as x, y, width, height. Over a 64x32 texture, 32 to 64 across
  // becomes u 0.5 to 1, and the full height becomes v 0 to 1.
  auto blue = Sprite::Load(file, {32, 0, 32, 32});
  auto whole = Sprite::Load(file);
  ASSERT_TRUE(blue && whole);
  EXPECT_EQ(blue->texture(), whole->texture());  // one texture for the file
  EXPECT_EQ(blue->uvMin(), Vec2(0.5f, 0));
  EXPECT_EQ(blue->uvMax(), Vec2(1, 1));
  EXPECT_EQ(blue->pixelSize(), Vec2(32, 32));
  // Pixel 40 of the first row lies in the right half, and offset 2 is its blue byte.
  EXPECT_EQ(blue->texture()->pixels()[static_cast<size_t>(40) * 4 + 2], 255);

  image->sprite = blue;
  const UiDrawList& list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, blue->texture().get());
  // Starting at the opposite ends of the 0 to 1 range lets the first vertex replace both, so the
  // extremes come from the vertices whatever their order.
  Vec2 lo(1), hi(0);
  for (const UiVertex& v : list.vertices) {
    lo = glm::min(lo, v.uv);
    hi = glm::max(hi, v.uv);
    // The top-left corner of the rect shows the region's top-left texel.
    if (glm::distance(v.position, Vec2(170, 430)) < 1e-3f) {
      EXPECT_EQ(v.uv, Vec2(0.5f, 0));
    }
  }
  EXPECT_EQ(lo, Vec2(0.5f, 0));
  EXPECT_EQ(hi, Vec2(1, 1));

  image->preserveAspect = true;
  image->sprite = whole;  // 2:1 into 200x100 fits exactly; into 100x100 it is 100x50, centred
  rt->sizeDelta = {100, 100};
  // The 100x100 rect starts at (220, 430); a picture 50 high leaves 25 free above and below, hence
  // y = 455.
  ExpectRect(VertexBounds(Draw()), {220, 455, 100, 50});
}

TEST_F(ImageTest, AMissingSpriteFileIsReportedAndTheImageDrawsPlain) {
  std::vector<std::string> warnings;
  int id = Log::AddListener([&](const LogLine& l) {
    if (l.level == LogLevel::Warning) warnings.push_back(l.text);
  });
  image->sprite = Sprite::Load("/nonexistent/coin.png");
  // The listener refers to a local vector, so it has to be removed before the test returns.
  Log::RemoveListener(id);
  EXPECT_EQ(image->sprite, nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("/nonexistent/coin.png"), std::string::npos);
  ExpectColorNear(ProbeColor(Draw(), {270, 480}), kTeal);
}

}  // namespace
}  // namespace engine::test
