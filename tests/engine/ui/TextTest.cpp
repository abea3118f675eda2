// Texts: glyphs from the Dosis atlas, placed by alignment, wrapping, best fit, tags, outline and spacing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Follows text from layout to the quads it puts in the draw list. The fixture centres one 400 by
// 200 label on a 540 by 960 canvas, so on screen it covers x 70 to 470 and y 380 to 580, the
// numbers the placement tests rely on. Tests that look at pixels or colours set the label up and
// call Draw; those that only need lines and sizes pass Settings straight to TextLayout::Build.
class TextTest : public UiFixture {
 protected:
  TextTest() {
    canvas = MakeCanvas({540, 960});  // one unit per pixel
    rt = Element("Label", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    text = rt->gameObject().AddComponent<Text>();
    text->fontSize = 40;
  }
  // A fatal failure here keeps the test body from running, so the tests can use the default font
  // without checking it for null.
  void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "fonts-dosis is missing (scripts/setup)"; }
  const UiDrawList& Draw(const std::string& s) {
    text->text = s;
    return ui().BuildDrawList();
  }
  /// The screen rect of quad i (four vertices each).
  static UiRect Quad(const UiDrawList& list, size_t i) {
    // Relies on the vertex order within a quad: number 0 is the top-left corner and number 2 the
    // one diagonally opposite.
    const Vec2 tl = list.vertices[i * 4].position, br = list.vertices[i * 4 + 2].position;
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  }
  static size_t QuadCount(const UiDrawList& list) { return list.vertices.size() / 4; }
  TextLayoutSettings Settings(Vec2 box) const {
    TextLayoutSettings s;
    s.font = Font::Default().get();
    s.box = box;
    s.fontSize = 40;
    return s;
  }

  Canvas* canvas;
  RectTransform* rt;
  Text* text;
};

TEST_F(TextTest, GlyphsComeFromTheFontAtlasAndAreCentredByDefault) {
  const UiDrawList& list = Draw("Hello");
  EXPECT_EQ(QuadCount(list), 5u);
  // The five letters share one atlas texture, so they must end up in a single draw command.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, Font::Default()->texture());
  UiRect b = VertexBounds(list);
  EXPECT_NEAR(b.x + b.width / 2, 270, 3);
  EXPECT_NEAR(b.y + b.height / 2, 480, 6);
  EXPECT_GT(b.height, 20);  // 40-unit text really is about that tall
  EXPECT_LT(b.height, 40);
  // Unscaled text lands on whole pixels.
  for (const UiVertex& v : list.vertices) {
    EXPECT_EQ(v.position.x, std::round(v.position.x));
    EXPECT_EQ(v.position.y, std::round(v.position.y));
  }
}

TEST_F(TextTest, AlignmentPutsTheBlockInTheRequestedCorner) {
  text->alignment = TextAnchor::UpperLeft;
  // The label's top-left corner is at (70, 380). The ink may start a little below the top, but by
  // less than 20 units.
  UiRect b = VertexBounds(Draw("Go"));
  EXPECT_NEAR(b.x, 70, 4);
  EXPECT_GT(b.y, 380);
  EXPECT_LT(b.y, 380 + 20);
  text->alignment = TextAnchor::LowerRight;
  b = VertexBounds(Draw("Go"));
  EXPECT_NEAR(b.x + b.width, 470, 4);
  EXPECT_LE(b.y + b.height, 580);
  EXPECT_GT(b.y + b.height, 580 - 20);
}

TEST_F(TextTest, WrappingKeepsLinesWithinTheWidthAndBreaksAtSpaces) {
  rt->sizeDelta = {200, 400};
  const std::string sentence = "Tap to start the cheer and hold to flip";
  UiRect wrapped = VertexBounds(Draw(sentence));
  EXPECT_LE(wrapped.width, 200);
  EXPECT_GT(text->renderedSize().y, 100);  // several lines
  TextLayoutResult r = text->ForceMeshUpdate();
  EXPECT_GE(r.lineCount, 3);
  // The sentence has 31 letters; the spaces produce no glyphs, so the count does not depend on
  // where the lines break.
  EXPECT_EQ(r.glyphs.size(), 31u);  // every letter drawn, none lost at the breaks

  text->wrap = false;
  UiRect one = VertexBounds(Draw(sentence));
  EXPECT_GT(one.width, 200);
  EXPECT_EQ(text->ForceMeshUpdate().lineCount, 1);
  // An explicit newline always breaks.
  EXPECT_EQ(TextLayout::Build("a\nb\n\nc", Settings({400, 400})).lineCount, 4);
}

TEST_F(TextTest, LinesBreakAtTheSpaceBeforeTheWordThatDoesNotFit) {
  TextLayoutSettings s = Settings({1000, 400});
  const float word = TextLayout::Build("ooo", s).size.x;
  // The two units of slack keep rounding from pushing the first word out, yet are too few for a
  // space and another letter.
  s.box.x = word + 2;  // room for "ooo" but not "ooo o"
  TextLayoutResult r = TextLayout::Build("ooo ooo", s);
  ASSERT_EQ(r.lineCount, 2);
  ASSERT_EQ(r.glyphs.size(), 6u);
  // All letters are the same, so equal tops mean one line. Y grows downwards: letters 3 to 5 must
  // start below the bottom of the first line.
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(r.glyphs[i].min.y, r.glyphs[0].min.y);
  for (size_t i = 3; i < 6; ++i) EXPECT_GT(r.glyphs[i].min.y, r.glyphs[0].max.y);
  // The second line starts at the left edge: the space stayed behind on the first.
  s.alignment = TextAnchor::UpperLeft;
  r = TextLayout::Build("ooo ooo", s);
  EXPECT_NEAR(r.glyphs[3].min.x, r.glyphs[0].min.x, 0.01f);
}

TEST_F(TextTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
  TextLayoutResult r = TextLayout::Build("WWWWWWWWWWWW", Settings({60, 400}));
  EXPECT_GT(r.lineCount, 1);
  EXPECT_LE(r.size.x, 60.5f);
  EXPECT_EQ(r.glyphs.size(), 12u);
}

TEST_F(TextTest, BestFitPicksTheLargestWholeSizeThatFits) {
  TextLayoutSettings s = Settings({300, 60});
  s.wrap = false;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 200;
  TextLayoutResult fit = TextLayout::Build("COINS 12345", s);
  EXPECT_GT(fit.fontSize, 10);
  EXPECT_LT(fit.fontSize, 200);
  EXPECT_EQ(fit.fontSize, std::floor(fit.fontSize));
  EXPECT_LE(fit.size.x, 300.5f);
  EXPECT_LE(fit.size.y, 60.5f);

  // Shows that the size found is the largest: with best fit off, one size more must overflow the
  // box in at least one direction.
  s.bestFit = false;
  s.fontSize = fit.fontSize + 1;
  TextLayoutResult bigger = TextLayout::Build("COINS 12345", s);
  EXPECT_TRUE(bigger.size.x > 300.5f || bigger.size.y > 60.5f) << "size " << s.fontSize << " fits too";

  // Nothing fits: the minimum size is used rather than nothing at all.
  s.bestFit = true;
  s.box = {5, 5};
  EXPECT_EQ(TextLayout::Build("COINS", s).fontSize, 10);
}

TEST_F(TextTest, SizeAndColorTagsStyleTheirGlyphs) {
  text->color = Color(1, 1, 1, 0.5f);
  const UiDrawList& list = Draw("o<size=80>o</size><color=#FF0000>o</color>");
  ASSERT_EQ(QuadCount(list), 3u);
  EXPECT_NEAR(Quad(list, 1).height / Quad(list, 0).height, 2.0f, 0.25f);
  ExpectColorNear(Unpack(list.vertices[0].color), Color(1, 1, 1, 0.5f));
  // Vertex 8 opens the third quad (2 * 4). The tag's opaque red is combined with the label's alpha
  // of 0.5.
  ExpectColorNear(Unpack(list.vertices[8].color), Color(1, 0, 0, 0.5f));  // the tag colours, the text's alpha stays
  // Tags off: the markup is shown as it is written.
  text->richText = false;
  // With tags off, each of the eight characters of the markup becomes a glyph of its own.
  EXPECT_EQ(QuadCount(Draw("<b>x</b>")), 8u);
}

TEST_F(TextTest, AnOutlineIsDrawnUnderEachGlyphAndRimsIt) {
  text->outlineWidth = 3;
  text->outlineColor = Color::Black();
  text->color = Color::Yellow();
  const UiDrawList& list = Draw("HI");
  ASSERT_EQ(QuadCount(list), 4u);
  // The rims of both letters come before both letters, so quads 0 and 1 pair with 2 and 3, and
  // vertex 8 is the first one in the text colour. A width of 3 adds 3 on each side and 6 to the
  // height; the tolerances leave room for edges moved to whole pixels.
  for (size_t i = 0; i < 2; ++i) {
    UiRect rim = Quad(list, i), glyph = Quad(list, i + 2);
    EXPECT_NEAR(glyph.x - rim.x, 3, 1.01f);
    EXPECT_NEAR(rim.x + rim.width - (glyph.x + glyph.width), 3, 1.01f);
    EXPECT_NEAR(rim.height - glyph.height, 6, 2.01f);
  }
  ExpectColorNear(Unpack(list.vertices[0].color), Color::Black());
  ExpectColorNear(Unpack(list.vertices[8].color), Color::Yellow());
}

TEST_F(TextTest, LineSpacingScalesTheDistanceBetweenBaselines) {
  TextLayoutSettings s = Settings({400, 400});
  float one = TextLayout::Build("A", s).size.y;
  float two = TextLayout::Build("A\nA", s).size.y;
  s.lineSpacing = 2;
  float spaced = TextLayout::Build("A\nA", s).size.y;
  EXPECT_GT(two, one * 1.5f);
  // If one line is H tall and a second adds d, then two is H + d and doubled spacing gives H + 2d,
  // so both differences must equal d.
  EXPECT_NEAR(spaced - two, two - one, 1.0f);
}

TEST_F(TextTest, BrokenTextNeverCrashesAndStillShowsWhatItCan) {
  // Holds two bytes that never occur in UTF-8, an absurdly large size, and a three-byte character
  // cut off after its second byte.
  const UiDrawList& list = Draw("ok \xff\xfe <size=99999999>x</size> \xe2\x82");
  EXPECT_GE(QuadCount(list), 3u);
  EXPECT_EQ(QuadCount(Draw("")), 0u);
  EXPECT_EQ(QuadCount(Draw("   \n\t ")), 0u);
  rt->sizeDelta = {0, 0};
  EXPECT_NO_FATAL_FAILURE(Draw("squeezed into nothing"));
}

TEST_F(TextTest, ForceMeshUpdateGivesTheSizeBeforeTheFirstUiPass) {
  RectTransform* fresh = Element("Fresh", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
  Text* t = fresh->gameObject().AddComponent<Text>();
  t->text = "Level 12";
  // No layout has run for this label yet, so its size is zero; ForceMeshUpdate both returns the
  // result and stores it for renderedSize.
  EXPECT_EQ(t->renderedSize(), Vec2(0));
  EXPECT_GT(t->ForceMeshUpdate().size.x, 50);
  EXPECT_GT(t->renderedSize().x, 50);
}

TEST(FontTest, AMissingFontFileIsReportedAndGivesNoFont) {
  std::vector<std::string> errors;
  int id = Log::AddListener([&](const LogLine& l) {
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  });
  // The error is expected, so it is kept off the console. The echo setting is shared by the whole
  // process and must be turned back on afterwards.
  Log::SetConsoleEcho(false);
  auto font = Font::Load("/nonexistent/Fancy.otf");
  Log::SetConsoleEcho(true);
  // The listener holds a reference to the local vector and must be gone before this function
  // returns.
  Log::RemoveListener(id);
  EXPECT_EQ(font, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/Fancy.otf"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
