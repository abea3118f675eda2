// The UI service: the draw list it hands the renderer each frame, draw order, canvas groups and the hit
// test behind "is this touch over the UI".

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

/// Turns its image red in LateUpdate, as a tween of the late stage would.
class LateRecolour : public Component {
 public:
  void LateUpdate() override { GetComponent<Image>()->color = Color::Red(); }
};

class UiSystemTest : public UiFixture {
 protected:
  UiSystemTest() { canvas = MakeCanvas({540, 960}); }
  Image* Box(const std::string& name, Transform* parent, Vec2 size, const Color& c, Vec2 pos = {0, 0}) {
    RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    Image* img = rt->gameObject().AddComponent<Image>();
    img->color = c;
    return img;
  }
  Canvas* canvas;
};

TEST_F(UiSystemTest, TheSinkReceivesEachFramesListAfterTheLateStage) {
  Image* img = Box("Panel", &canvas->transform(), {100, 100}, Color::Blue());
  img->gameObject().AddComponent<LateRecolour>();
  int frames = 0;
  Color seen;
  ui().SetSink([&](const UiDrawList& list) {
    ++frames;
    seen = ProbeColor(list, {270, 480});
  });
  Step(3);
  EXPECT_EQ(frames, 3);
  ExpectColorNear(seen, Color::Red());
}

TEST_F(UiSystemTest, WithoutTheDrawListFramesStillLayTheCanvasesOut) {
  Image* img = Box("Panel", &canvas->transform(), {100, 100}, Color::Blue());
  ui().SetKeepDrawList(false);
  Step();
  EXPECT_TRUE(ui().drawList().commands.empty());
  Screen::Set(1080, 1920);
  Step();
  // Laid out for the new size, so taps still meet it where it shows.
  ExpectRect(img->GetComponent<RectTransform>()->screenRect(), {440, 860, 200, 200});
  EXPECT_EQ(ui().Raycast({540, 960}), img);
  EXPECT_TRUE(ui().drawList().commands.empty());
  // A sink always gets its list.
  int frames = 0;
  ui().SetSink([&](const UiDrawList& list) { frames += list.commands.empty() ? 0 : 1; });
  Step();
  EXPECT_EQ(frames, 1);
}

TEST_F(UiSystemTest, WithoutLayoutEachFrameOnlyAHitTestLaysTheCanvasesOut) {
  ui().SetKeepDrawList(false);
  ui().SetLayoutEachFrame(false);
  EXPECT_FALSE(ui().laysOutEachFrame());
  Image* img = Box("Panel", &canvas->transform(), {100, 100}, Color::Blue(), {100, 0});
  RectTransform* rt = img->GetComponent<RectTransform>();
  Step(2);
  EXPECT_FALSE(rt->laidOut()) << "no frame walks the canvases";
  // The hit test lays them out first, so a touch meets the element where it is now.
  EXPECT_EQ(ui().Raycast({370, 480}), img);
  EXPECT_TRUE(rt->laidOut());
  rt->anchoredPosition = {-100, 0};
  Step();
  EXPECT_EQ(ui().Raycast({370, 480}), nullptr);
  EXPECT_EQ(ui().Raycast({170, 480}), img);
  // A sink or a kept draw list lays them out every frame again.
  ui().SetKeepDrawList(true);
  EXPECT_TRUE(ui().laysOutEachFrame());
  rt->anchoredPosition = {0, 0};
  Step();
  ExpectRect(rt->screenRect(), {220, 430, 100, 100});
}

TEST_F(UiSystemTest, ParentsDrawUnderChildrenAndHigherSortingOrdersDrawOnTop) {
  Image* parent = Box("Parent", &canvas->transform(), {300, 300}, Color::Blue());
  Image* child = Box("Child", &parent->transform(), {100, 100}, Color::Green());
  Canvas* overlay = MakeCanvas({540, 960}, 0, "Overlay");
  overlay->sortingOrder = 5;
  Image* corner = Box("Corner", &overlay->transform(), {100, 100}, Color::Red(), {180, 180});
  canvas->sortingOrder = 10;  // now the first canvas is the top one
  const UiDrawList& list = ui().BuildDrawList();
  ExpectColorNear(ProbeColor(list, {270, 480}), Color::Green());
  ExpectColorNear(ProbeColor(list, {410, 340}), Color::Blue());  // the parent covers the overlay's corner
  ExpectColorNear(ProbeColor(list, {450, 300}), Color::Red());   // beyond the parent: the overlay shows
  EXPECT_EQ(ui().Raycast({270, 480}), child);
  EXPECT_EQ(ui().Raycast({410, 340}), parent);
  EXPECT_EQ(ui().Raycast({450, 300}), corner);
  EXPECT_EQ(ui().Raycast({10, 10}), nullptr);
}

TEST_F(UiSystemTest, TheHitTestSkipsWhatDoesNotCatchTouches) {
  Image* back = Box("Back", &canvas->transform(), {400, 400}, Color::Blue());
  Image* front = Box("Front", &back->transform(), {100, 100}, Color::Green());
  Text* label = front->gameObject().AddComponent<Text>();  // a second graphic; texts catch nothing by default
  label->text = "Hi";
  const Vec2 p(270, 480);
  EXPECT_EQ(ui().Raycast(p), front);

  front->raycastTarget = false;
  EXPECT_EQ(ui().Raycast(p), back);
  label->raycastTarget = true;
  EXPECT_EQ(ui().Raycast(p), label);
  label->raycastTarget = false;
  front->raycastTarget = true;

  front->SetEnabled(false);
  EXPECT_EQ(ui().Raycast(p), back);
  front->SetEnabled(true);
  front->gameObject().SetActive(false);
  EXPECT_EQ(ui().Raycast(p), back);
  front->gameObject().SetActive(true);

  // A group that lets touches through does so for its whole subtree, unless a group below ignores it.
  CanvasGroup* group = back->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(ui().IsOverUi(p));
  CanvasGroup* own = front->gameObject().AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(ui().Raycast(p), front);
  own->SetEnabled(false);
  EXPECT_FALSE(ui().IsOverUi(p));

  canvas->gameObject().SetActive(false);
  group->blocksRaycasts = true;
  EXPECT_FALSE(ui().IsOverUi(p));
  EXPECT_TRUE(ui().BuildDrawList().vertices.empty());
}

TEST_F(UiSystemTest, CanvasGroupAlphaMultipliesThroughTheSubtree) {
  Image* outer = Box("Outer", &canvas->transform(), {400, 400}, Color(1, 1, 1, 0.8f));
  Image* inner = Box("Inner", &outer->transform(), {100, 100}, Color(1, 0, 0, 1));
  outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  CanvasGroup* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  auto alphaOf = [&](Image* img) {
    const UiDrawList& list = ui().BuildDrawList();
    // Vertices are written in draw order: the outer image's first, then the inner's.
    size_t first = img == outer ? 0 : list.vertices.size() - 4;
    return Unpack(list.vertices[first].color).a;
  };
  EXPECT_NEAR(alphaOf(outer), 0.4f, 0.01f);
  EXPECT_NEAR(alphaOf(inner), 0.25f, 0.01f);
  innerGroup->ignoreParentGroups = true;
  EXPECT_NEAR(alphaOf(inner), 0.5f, 0.01f);
  innerGroup->SetEnabled(false);
  EXPECT_NEAR(alphaOf(inner), 0.5f, 0.01f);  // back under the outer group only
  innerGroup->SetEnabled(true);
  innerGroup->ignoreParentGroups = false;
  innerGroup->alpha = 0;
  EXPECT_EQ(ui().BuildDrawList().vertices.size(), 4u);  // a fully faded subtree is not drawn at all
  EXPECT_TRUE(ui().IsOverUi({270, 480}));               // but still catches touches, as on a phone
}

TEST_F(UiSystemTest, ResizingTheWindowReplacesTheLayoutAtTheNextFrame) {
  RectTransform* bar = RectTransform::Create("Bar", &canvas->transform());
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};
  bar->sizeDelta = {0, 100};
  Step();
  ExpectRect(bar->screenRect(), {0, 0, 540, 100});
  Screen::Set(1080, 1920);
  Step();
  ExpectRect(bar->screenRect(), {0, 0, 1080, 200});
}

TEST_F(UiSystemTest, ElementsAreFoundByNameOrPathAmongActiveCanvases) {
  Image* panel = Box("Panel", &canvas->transform(), {100, 100}, Color::Blue());
  Image* ok = Box("Ok", &panel->transform(), {10, 10}, Color::Green());
  Canvas* popup = MakeCanvas({540, 960}, 0, "Popup");
  Image* other = Box("Ok", &popup->transform(), {10, 10}, Color::Red());
  popup->sortingOrder = -1;
  EXPECT_EQ(ui().FindElement("Ok"), &other->gameObject());  // canvases in draw order
  EXPECT_EQ(ui().FindElement("Panel/Ok"), &ok->gameObject());
  popup->gameObject().SetActive(false);
  EXPECT_EQ(ui().FindElement("Ok"), &ok->gameObject());
  panel->gameObject().SetActive(false);
  EXPECT_EQ(ui().FindElement("Ok"), nullptr);
  EXPECT_EQ(ui().FindElement("Panel/Ok"), nullptr);
}

TEST_F(UiSystemTest, ACanvasInsideACanvasIsLaidOutAsPartOfItOnce) {
  RectTransform* holder = Element("Holder", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
  holder->gameObject().AddComponent<Canvas>();
  Box("Inside", &holder->transform(), {50, 50}, Color::Green());
  EXPECT_EQ(ui().canvases(), std::vector<Canvas*>{canvas});
  EXPECT_EQ(ui().BuildDrawList().vertices.size(), 4u);
}

}  // namespace
}  // namespace engine::test
