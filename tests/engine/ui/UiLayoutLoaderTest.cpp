// Layouts from JSON: the tree, its components and their fields; bad data reported with file and
// pointer, never a crash.

#include <stb_image_write.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiLayoutLoader.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Builds UI trees from JSON and then inspects the objects, the drawn colours and the log. The
// fixture points the asset root at a temporary folder holding one small sprite; tests write
// layouts there and load them by name or by path, or hand parsed JSON straight to the builder,
// then look nodes up by path. Tests that check the log clear it just before the load, so that
// messages from earlier steps are not counted. This first layout is the well-formed one, with
// every field valid.
const char* kPopup = R"({
  "name": "PopupCanvas",
  "canvas": { "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0 },
  "children": [
    {
      "name": "Panel",
      "rect": { "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [800, 300], "pos": [0, -100] },
      "image": { "color": "#3366CCFF", "cornerRadius": 40, "outlineWidth": 6, "outlineColor": "white" },
      "canvasGroup": { "alpha": 0.9 },
      "children": [
        { "name": "Title", "rect": "stretch",
          "text": { "text": "<size=80>Level</size> <color=#FFCC00>3</color>", "fontSize": 60, "alignment": "UpperCenter",
                    "outlineWidth": 4 } },
        { "name": "Continue",
          "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [300, 100], "pos": [0, 20] },
          "image": { "sprite": "coin", "color": [1, 1, 1, 1] },
          "button": { "onClick": "OnContinuePressed", "transition": "scale", "pressedScale": 0.9 } },
        { "name": "Hidden", "active": false, "image": {} }
      ]
    }
  ]
})";

// A game component a layout carries as a block named after its type ("spinner").
struct Spinner : Component {
  float speed = 0;
  // Set only by Awake, so a test can tell that a component made from a layout block was really
  // started.
  bool awake = false;
  void Awake() override { awake = true; }
  // The string is the key looked for in the JSON block and the member pointer says where its value
  // goes.
  static void Describe(FieldList<Spinner>& f) { f.Add("speed", &Spinner::speed); }
};

// A component whose field is an object path: in a layout it names a node below the block's own.
struct Follower : Component {
  Ref<GameObject> target;
  static void Describe(FieldList<Follower>& f) { f.Add("target", &Follower::target); }
};

class UiLayoutLoaderTest : public UiFixture {
 protected:
  UiLayoutLoaderTest() {
    // The asset root is static, so it outlives the test. The destructor clears it in its body,
    // which runs before the member dir is destroyed, so the root does not outlast the folder.
    Assets::SetRoot(dir.path());
    unsigned char gold[4 * 4 * 4];
    // Four bytes per pixel, red, green, blue and alpha: an opaque gold square. The 16 passed to
    // stbi_write_png is the row stride, 4 pixels * 4 bytes.
    for (size_t i = 0; i < sizeof gold; i += 4) gold[i] = 255, gold[i + 1] = 200, gold[i + 2] = 0, gold[i + 3] = 255;
    std::filesystem::create_directories(dir.path() / "ui" / "sprites");
    stbi_write_png((dir.path() / "ui" / "sprites" / "coin.png").c_str(), 4, 4, 4, gold, 16);
  }
  ~UiLayoutLoaderTest() override { Assets::SetRoot({}); }
  static std::vector<std::string> Lines(LogLevel level) { return support::RunLogOf(level); }
  /// Warnings and errors: a bad value is an error, a field the loader does not know a warning.
  static std::vector<std::string> Problems() {
    // Warnings come first and errors after them, so the result is grouped by level and not in the
    // order of logging.
    std::vector<std::string> out = Lines(LogLevel::Warning);
    for (const std::string& l : Lines(LogLevel::Error)) out.push_back(l);
    return out;
  }
  // Both fragments must occur in the same line; finding them in two different messages does not
  // count.
  static bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
    for (const std::string& l : lines) {
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    }
    return false;
  }

  support::TempDir dir;
};

TEST_F(UiLayoutLoaderTest, ALayoutFileBuildsTheTreeAndPlacesThePanelAtEveryWindowSize) {
  dir.Write("ui/Popup.json", kPopup);
  Log::ClearRunLog();
  GameObject* root = UiLayoutLoader::LoadByName("Popup");
  ASSERT_NE(root, nullptr);
  // The streamed message is evaluated only when the check fails, and then there is at least one
  // entry to index.
  EXPECT_TRUE(Problems().empty()) << Problems()[0];
  RectTransform* panel = root->transform().Find("Panel")->gameObject().GetComponent<RectTransform>();
  ASSERT_NE(panel, nullptr);

  // Sizes in the layout are for a width of 1080. At 540 the scale s is 0.5, so the panel's 800 by
  // 300 becomes 400 by 150 at (70, 50); at 1080 it is full size at (140, 100).
  for (Vec2 window : {Vec2(540, 960), Vec2(1080, 1920)}) {
    Screen::Set(static_cast<int>(window.x), static_cast<int>(window.y));
    // A frame has to run after the resize before the rectangles and the draw list match the new
    // window.
    Step();
    const float s = window.x / 1080;
    ExpectRect(panel->screenRect(), {window.x / 2 - 400 * s, 100 * s, 800 * s, 300 * s});
    // Drawn where it is: the panel's body colour (under its group's alpha) at its centre, nothing beside it.
    Color body = ProbeColor(ui().drawList(), {window.x / 2 - 300 * s, 250 * s});  // clear of title and button
    // 33, 66 and CC in hex are 0.2, 0.4 and 0.8; the image itself is opaque, so the 0.9 comes from
    // the canvas group alone.
    ExpectColorNear(body, Color(0.2f, 0.4f, 0.8f, 0.9f));
    EXPECT_EQ(ProbeColor(ui().drawList(), {10, 10}).a, 0.0f);
  }

  auto* image = panel->GetComponent<Image>();
  EXPECT_EQ(image->cornerRadius, 40);
  EXPECT_EQ(image->outlineColor, Color::White());
  EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 0.9f, 1e-6f);
  auto* title = root->transform().Find("Panel/Title")->gameObject().GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->alignment, TextAnchor::UpperCenter);
  // The title's rect is "stretch", so it must be exactly as large as its parent.
  EXPECT_EQ(title->GetComponent<RectTransform>()->size(), panel->size());
  GameObject& cont = root->transform().Find("Panel/Continue")->gameObject();
  ASSERT_NE(cont.GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(cont.GetComponent<Image>()->sprite->pixelSize(), Vec2(4, 4));
  EXPECT_EQ(cont.GetComponent<Button>()->transition, ButtonTransition::Scale);
  // An inactive node is still built and can still be found by path.
  EXPECT_FALSE(root->transform().Find("Panel/Hidden")->gameObject().activeSelf());

  // The button calls its operation by name when tapped.
  int presses = 0;
  // Bound after the layout was loaded: the button holds only a name, which need not have an
  // operation behind it at load time.
  ui().BindOperation("OnContinuePressed", [&] { ++presses; });
  Vec2 centre = cont.GetComponent<RectTransform>()->screenRect().center();
  // Press and release get a frame each, so that the button sees them one after the other. The
  // window is still 1080 wide from the loop, which puts the button's centre at (540, 330).
  touch().InjectFingerDown(0, centre);
  Step();
  touch().InjectFingerUp(0, centre);
  Step();
  EXPECT_EQ(presses, 1);
}

TEST_F(UiLayoutLoaderTest, BadFieldsAreReportedWithFileAndPointerAndGetTheirDefaults) {
  std::filesystem::path file = dir.Write("ui/Broken.json", R"({
    "name": "Root",
    "colour": "red",
    "children": [
      { "name": "A", "rect": { "anchorMin": "top", "size": [10, 20, 30] }, "image": { "color": "#zz", "fillMethod": "spiral" } },
      5,
      { "name": "B", "layout": { "type": "spiral" }, "button": { "interactable": "yes" } },
      { "name": "C", "text": { "text": 12, "alignment": "Middle" }, "children": {} }
    ]
  })");
  Log::ClearRunLog();
  GameObject* root = UiLayoutLoader::LoadFile(file);
  ASSERT_NE(root, nullptr);
  std::vector<std::string> w = Problems();
  const std::string name = file.string();
  // Indices count the entries of the JSON array, including the skipped number 5, so B is reported
  // as child 2 although it becomes the second object built. The closing colon makes sure the
  // pointer ends there and is not just the start of a longer one.
  for (const char* pointer :
       {"at /colour:", "/children/0/rect/anchorMin:", "/children/0/rect/size:", "/children/0/image/color:",
        "/children/0/image/fillMethod:", "/children/1:", "/children/2/layout/type:", "/children/2/button/interactable:",
        "/children/3/text/text:", "/children/3/text/alignment:", "/children/3/children:"}) {
    EXPECT_TRUE(Mentions(w, name, pointer)) << "no warning for " << pointer;
  }
  // One report for each bad field: the exact count also catches duplicates and complaints about
  // valid fields.
  EXPECT_EQ(w.size(), 11u);

  ASSERT_EQ(root->transform().childCount(), 3);  // the bad child was skipped, the rest built
  auto* a = root->transform().Find("A")->gameObject().GetComponent<RectTransform>();
  // A rejected value leaves the field at its default, and the other fields of the same node are
  // still applied.
  EXPECT_EQ(a->anchorMin, Vec2(0.5f));
  EXPECT_EQ(a->sizeDelta, Vec2(100));
  EXPECT_EQ(a->GetComponent<Image>()->color, Color::White());
  EXPECT_TRUE(root->transform().Find("B")->gameObject().GetComponent<Button>()->interactable);
  EXPECT_EQ(root->transform().Find("C")->gameObject().GetComponent<Text>()->text, "");
  Step();  // and it draws
}

TEST_F(UiLayoutLoaderTest, AFileThatCannotBeReadOrParsedBuildsNothingAndSaysWhy) {
  Log::ClearRunLog();
  EXPECT_EQ(UiLayoutLoader::LoadByName("Nope"), nullptr);
  EXPECT_TRUE(Mentions(Lines(LogLevel::Error), (dir.path() / "ui" / "Nope.json").string(), "file not found"));

  // The stray comma after the inner brace is in the third line of this text, and the message has
  // to name that line.
  std::filesystem::path bad = dir.Write("ui/Bad.json", "{\n  \"name\": \"X\",\n  \"children\": [ {, ]\n}");
  Log::ClearRunLog();
  EXPECT_EQ(UiLayoutLoader::LoadFile(bad), nullptr);
  EXPECT_TRUE(Mentions(Lines(LogLevel::Error), bad.string(), "line 3"));

  // This parses as JSON, but its root is not an object, so it is reported as a warning and not as
  // a parse error.
  std::filesystem::path array = dir.Write("ui/Array.json", "[1, 2]");
  Log::ClearRunLog();
  EXPECT_EQ(UiLayoutLoader::LoadFile(array), nullptr);
  EXPECT_TRUE(Mentions(Lines(LogLevel::Warning), array.string(), "must be a node"));
  // None of the three failed loads may leave a half-built object in the world.
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(UiLayoutLoaderTest, LayoutGroupsAndGameComponentsComeFromTheirBlocks) {
  // The type must be registered before the load, or the "spinner" block would have no component to
  // create. The block key is the type name with a small first letter.
  ComponentRegistry::Register<Spinner>("Spinner");
  dir.Write("ui/Grid.json", R"({
    "name": "Root", "canvas": { "referenceResolution": [540, 960] },
    "children": [ { "name": "Grid", "rect": { "size": [220, 100] },
                    "layout": { "type": "grid", "cellSize": [100, 40], "spacing": 20, "constraint": "columns", "count": 2 },
                    "spinner": { "speed": 90 },
                    "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] } ]
  })");
  GameObject* root = UiLayoutLoader::LoadByName("Grid");
  ASSERT_NE(root, nullptr);
  GameObject& grid = root->transform().Find("Grid")->gameObject();
  ASSERT_NE(grid.GetComponent<GridLayoutGroup>(), nullptr);
  // A single number in the JSON fills both axes of the spacing.
  EXPECT_EQ(grid.GetComponent<GridLayoutGroup>()->spacing, Vec2(20));
  Spinner* spinner = grid.GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->speed, 90);
  EXPECT_TRUE(spinner->awake);
  // Two cells of 100 and a gap of 20 fill the width of 220, so the third child wraps to y = 430 +
  // 40 + 20 = 490.
  ui().UpdateLayout();
  // Grid at (160, 430): C starts the second row.
  ExpectRect(root->transform().Find("Grid/C")->gameObject().GetComponent<RectTransform>()->screenRect(),
             {160, 490, 100, 40});
}

TEST_F(UiLayoutLoaderTest, SpritesShareATextureWithinAnEngineAndAFreshEngineLoadsItsOwn) {
  std::shared_ptr<Sprite> a = UiAssets::SpriteByName("coin");
  std::shared_ptr<Sprite> b = UiAssets::SpriteByName("coin");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The textures are compared, not the sprites: two lookups may return separate sprite objects as
  // long as the image is loaded once.
  EXPECT_EQ(a->texture(), b->texture());
  {
    // While this second engine exists, lookups by name go to it, so it must load its own texture.
    // When it is destroyed at the end of the block, the fixture's engine answers again with the
    // texture it already had.
    Engine fresh;
    std::shared_ptr<Sprite> c = UiAssets::SpriteByName("coin");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->texture(), a->texture());
  }
  EXPECT_EQ(UiAssets::SpriteByName("coin")->texture(), a->texture());
}

TEST_F(UiLayoutLoaderTest, ABlockNamesItsComponentByTypeAndPathsStartAtItsNode) {
  ComponentRegistry::Register<Follower>("Follower");
  Log::ClearRunLog();
  // Builds from parsed JSON without a parent; "paths.json" is only the name to show in messages,
  // and no such file is written.
  GameObject* root = UiLayoutLoader::Build(nlohmann::json::parse(R"({
    "name": "Root",
    "children": [ { "name": "Box", "follower": { "target": "Dot", "enabled": false },
                    "children": [ { "name": "Dot", "image": { "color": "red" } } ] },
                  { "name": "Lost", "follower": { "target": "Nowhere" } },
                  { "name": "Typo", "imag": {} } ]
  })"),
                                           nullptr, "paths.json");
  ASSERT_NE(root, nullptr);
  auto* follower = root->transform().Find("Box")->gameObject().GetComponent<Follower>();
  ASSERT_NE(follower, nullptr);
  // "Dot" is resolved from Box, the node that carries the block, and it refers to a child listed
  // later in the same node.
  EXPECT_EQ(follower->target.Get(), &root->transform().Find("Box/Dot")->gameObject());
  // "enabled" is accepted in the block although Follower does not describe it as a field.
  EXPECT_FALSE(follower->enabled());
  EXPECT_EQ(root->transform().Find("Box/Dot")->gameObject().GetComponent<Image>()->color, Color::Red());
  // A path that leads nowhere leaves the reference empty and is reported, but the component is
  // still created.
  EXPECT_EQ(root->transform().Find("Lost")->gameObject().GetComponent<Follower>()->target.Get(), nullptr);
  EXPECT_TRUE(Mentions(Problems(), "paths.json at /children/1/follower/target:", "Nowhere"));
  EXPECT_TRUE(Mentions(Problems(), "paths.json at /children/2/imag:", "did you mean \"image\""));
  // Just the lost target and the mistyped block; the valid "enabled" key must not be reported as
  // unknown.
  EXPECT_EQ(Problems().size(), 2u);
}

}  // namespace
}  // namespace engine::test
