// What a renderer holding an older version of a texture must upload: the rectangle covering the changes
// since, when all of them were rectangles it still remembers, else the whole image.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

TEST(Texture, ChangesSinceAVersionAreOneRectangleOrTheWholeImage) {
  struct Case {
    std::string name;
    std::function<void(Texture&)> changes;  // made after the version the renderer holds
    bool rectangle;
    Rect expected;
  };
  const Case cases[] = {
      {"nothing changed", [](Texture&) {}, false, {}},
      {"one glyph", [](Texture& t) { t.MarkChanged(4, 2, 3, 5); }, true, {4, 2, 3, 5}},
      {"two glyphs on a shelf and one below",
       [](Texture& t) {
         t.MarkChanged(0, 0, 4, 4);
         t.MarkChanged(6, 1, 2, 2);
         t.MarkChanged(2, 10, 3, 3);
       },
       true,
       {0, 0, 8, 13}},
      {"a rectangle past the edge is clipped", [](Texture& t) { t.MarkChanged(14, 14, 8, 8); }, true, {14, 14, 2, 2}},
      {"a whole-image change in between",
       [](Texture& t) {
         t.MarkChanged(0, 0, 1, 1);
         t.MarkChanged();
         t.MarkChanged(5, 5, 1, 1);
       },
       false,
       {}},
      {"a resize", [](Texture& t) { t.Resize(32, 32), t.MarkChanged(1, 1, 1, 1); }, false, {}},
      {"more changes than are remembered",
       [](Texture& t) {
         for (int i = 0; i < 40; ++i) t.MarkChanged(i % 16, 0, 1, 1);
       },
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture t(16, 16, TextureFormat::Alpha8);
    t.MarkChanged(9, 9, 1, 1);  // before the renderer's version: not its concern
    const uint64_t held = t.version();
    c.changes(t);
    Rect r{-1, -1, -1, -1};
    EXPECT_EQ(t.ChangedSince(held, r.x, r.y, r.w, r.h), c.rectangle);
    if (c.rectangle) {
      EXPECT_EQ(r, c.expected);
    }
  }
}

TEST(Texture, ARendererThatNeverUploadedGetsNoRectangle) {
  Texture t(8, 8);
  t.MarkChanged(1, 1, 2, 2);
  int x, y, w, h;
  EXPECT_FALSE(t.ChangedSince(0, x, y, w, h)) << "version 0 predates the first pixels";
  EXPECT_TRUE(t.ChangedSince(t.version() - 1, x, y, w, h));
}

}  // namespace
}  // namespace engine
