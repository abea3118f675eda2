// The glyph atlas: packing, and what happens when it fills up (texts must never show stale glyphs).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

TEST(FontAtlasTest, PacksBitmapsApartAndGrowsOnceWhenReset) {
  FontAtlas atlas;
  ASSERT_EQ(atlas.size(), FontAtlas::kInitialSize);
  std::vector<uint8_t> block(200 * 300, 255);
  std::vector<UiRect> placed;
  int x = 0, y = 0;
  while (atlas.Insert(200, 300, block.data(), 200, x, y)) {
    UiRect r{static_cast<float>(x), static_cast<float>(y), 200, 300};
    for (const UiRect& other : placed) {
      bool apart = r.x >= other.max().x || other.x >= r.max().x || r.y >= other.max().y || other.y >= r.max().y;
      EXPECT_TRUE(apart);
    }
    placed.push_back(r);
  }
  EXPECT_EQ(placed.size(), 15u);  // 5 per shelf (with padding), 3 shelves
  const Texture& t = *atlas.texture();
  const auto& px = t.pixels();
  ASSERT_EQ(t.format(), TextureFormat::Alpha8);  // coverage only: drawn white, so edges fade, never darken
  ASSERT_EQ(px.size(), 1024u * 1024u);
  size_t inside = static_cast<size_t>(placed[1].y) * 1024 + static_cast<size_t>(placed[1].x);
  EXPECT_EQ(px[inside], 255);
  EXPECT_EQ(px[inside - 1], 0);  // the padding between two glyphs stays empty
  EXPECT_EQ(px[0], 0);

  uint64_t generation = atlas.generation();
  atlas.Reset();
  EXPECT_EQ(atlas.size(), FontAtlas::kMaxSize);
  EXPECT_GT(atlas.generation(), generation);
  EXPECT_TRUE(atlas.Insert(200, 300, block.data(), 200, x, y));
  EXPECT_EQ(x, 1);
  atlas.Reset();
  EXPECT_EQ(atlas.size(), FontAtlas::kMaxSize);  // it stops growing
  EXPECT_FALSE(atlas.Insert(5000, 10, block.data(), 200, x, y));
}

class FontAtlasOverflowTest : public UiFixture {};

TEST_F(FontAtlasOverflowTest, TextsNeverShowStaleGlyphsWhenTheAtlasFillsUpMidFrame) {
  auto font = Font::Load(Font::kDefaultPath);  // its own atlas, so other tests' glyphs stay put
  ASSERT_NE(font, nullptr);
  Canvas* canvas = MakeCanvas({540, 960});
  std::vector<Text*> texts;
  // The first text fits; the second overflows, so the glyphs already written for the first go stale.
  for (const char* s : {"ABCDE", "FGHIJKLMNOPQRSTUVWXYZ"}) {
    RectTransform* rt = Element(s, &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {5000, 400});
    Text* t = rt->gameObject().AddComponent<Text>();
    t->font = font;
    t->fontSize = 500;  // 26 glyphs this big do not fit a fresh atlas
    t->wrap = false;
    t->text = s;
    texts.push_back(t);
  }
  const uint64_t before = font->atlasGeneration();
  const UiDrawList& list = ui().BuildDrawList();
  ASSERT_GT(font->atlasGeneration(), before) << "the test needs the atlas to overflow";
  ASSERT_EQ(list.vertices.size(), 26u * 4);
  const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t i = 0; i < all.size(); ++i) {
    const Glyph& g = font->GetGlyph(static_cast<uint32_t>(all[i]), 500);
    EXPECT_EQ(list.vertices[i * 4].uv, g.uvMin) << all[i];
    EXPECT_EQ(list.vertices[i * 4 + 2].uv, g.uvMax) << all[i];
  }
}

}  // namespace
}  // namespace engine::test
