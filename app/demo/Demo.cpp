/*
 * Shows a small engine scene with a sample interface, for a set number of frames or until the
 * window closes. RunDemo creates the engine and window first, since the scene and the interface
 * are built into the current engine, and only then runs the loop. BuildDemoUi places its elements
 * by anchor fractions of their parents. DemoPanel is the one source for the bottom panel's place
 * and colour, in pixels or in fractions depending on the size passed in.
 */
#include "app/demo/Demo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/demo/DemoScene.h"
#include "engine/app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A UI element stretched between two anchor points of its parent (fractions, y up).
RectTransform* Stretched(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  // With no extra size the element fills exactly the area between its anchors.
  rt->sizeDelta = {0, 0};
  return rt;
}

Image* AddImage(RectTransform* rt, const Color& color, float cornerRadius) {
  Image* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

Text* AddText(RectTransform* rt, const std::string& text, float size, const Color& color) {
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->outlineWidth = 3;
  t->outlineColor = {0.10f, 0.06f, 0.28f, 1};
  return t;
}

}  // namespace

// Measures y downwards from the top, unlike the anchors. For 540 x 960 the panel starts at (37.8,
// 748.8) and is 464.4 wide and 163.2 high.
DemoPanelLayout DemoPanel(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  return {w * 0.07f, h * 0.78f, w * 0.86f, h * 0.17f, {0.16f, 0.12f, 0.42f, 0.88f}};
}

// Needs a current Engine, and builds the canvas from the root down because each element is created
// under its parent.
void BuildDemoUi() {
  Engine& engine = Engine::Current();
  UiSystem& ui = engine.Service<UiSystem>();
  ui.SetSink([](const UiDrawList& list) {
    // Without a render system the list is simply dropped.
    if (RenderSystem* render = RenderSystem::TryCurrent()) render->SubmitUi(list);
  });

  RectTransform* root = RectTransform::Create("DemoCanvas", nullptr);
  Canvas* canvas = root->gameObject().AddComponent<Canvas>();
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 0;

  // The bottom panel, where DemoPanel() says (the render test looks for it there): y up, so its bottom
  // is 5 % above the screen's bottom and its top 22 %.
  const DemoPanelLayout layout = DemoPanel(1, 1);
  // A size of 1 x 1 makes the layout plain fractions. Going from y down to y up swaps the edges:
  // the lower anchor is 1 - 0.78 - 0.17 = 0.05. Across, the panel runs from 0.07 to 0.93.
  RectTransform* panel = Stretched("Panel", &root->transform(), {layout.x, 1 - layout.y - layout.height},
                                   {layout.x + layout.width, 1 - layout.y});
  Image* panelImage = AddImage(panel, layout.color, 56);
  panelImage->outlineWidth = 6;
  panelImage->outlineColor = {1, 1, 1, 0.35f};

  RectTransform* title = Stretched("Title", &panel->transform(), {0.05f, 0.60f}, {0.95f, 0.94f});
  AddText(title, "LEVEL <color=#FFD23F>3</color> <size=34>Farm zone</size>", 64, Color::White());

  // Fractions of the panel, not of the screen: half of the panel's 0.86 makes the button 0.43 of
  // the screen wide. Its top at 0.56 stays below the title, which starts at 0.60.
  RectTransform* buttonRect = Stretched("PlayButton", &panel->transform(), {0.25f, 0.12f}, {0.75f, 0.56f});
  Image* buttonImage = AddImage(buttonRect, {0.36f, 0.86f, 0.36f, 1}, 48);
  buttonImage->outlineWidth = 5;
  buttonImage->outlineColor = {0.12f, 0.50f, 0.22f, 1};
  Button* button = buttonRect->gameObject().AddComponent<Button>();
  button->transition = ButtonTransition::ColorTintAndScale;
  button->targetGraphic = buttonImage;
  button->onClick.Add([] { Log::Info("Demo: PLAY pressed"); });
  RectTransform* label = Stretched("Label", &buttonRect->transform(), {0, 0}, {1, 1});
  AddText(label, "PLAY", 72, Color::White());

  // The level bar at the top: a dark pill with a golden fill.
  RectTransform* bar = Stretched("LevelBar", &root->transform(), {0.22f, 0.915f}, {0.78f, 0.95f});
  AddImage(bar, {0.10f, 0.10f, 0.30f, 0.55f}, 34);
  RectTransform* fill = Stretched("Fill", &bar->transform(), {0, 0}, {1, 1});
  // Makes the fill 20 units smaller than the bar in both directions, so the dark pill shows as a
  // rim around it.
  fill->sizeDelta = {-20, -20};
  Image* fillImage = AddImage(fill, {1.0f, 0.82f, 0.2f, 1}, 24);
  fillImage->fillMethod = ImageFillMethod::Horizontal;
  fillImage->fillAmount = 0.62f;
  // Starts at 0.955, just above the bar's top at 0.95, because the two overlap sideways between
  // 0.70 and 0.78.
  RectTransform* coins = Stretched("Coins", &root->transform(), {0.70f, 0.955f}, {0.98f, 0.99f});
  AddText(coins, "<color=#FFD23F>$</color> 1,250", 44, Color::White())->alignment = TextAnchor::MiddleRight;
}

int RunDemo(const DemoOptions& options) {
  Engine engine;
  // A fixed seed, set before the scene is built, makes the engine's random numbers repeat from run
  // to run.
  Random::Seed(1);
  WindowSettings ws;
  ws.title = "Brindlewick demo";
  ws.width = options.width;
  ws.height = options.height;
  ws.offscreen = options.headlessOffscreen;
  std::string error;
  std::unique_ptr<WindowApp> app = WindowApp::Create(engine, ws, &error);
  if (!app) {
    Log::Error("Demo: " + error);
    return 1;
  }
  BuildDemoScene();
  BuildDemoUi();

  WindowRunOptions run;
  const bool shoot = !options.screenshotPath.empty();
  run.fixedClock = options.headlessOffscreen || shoot;
  // An explicit count wins; then a screenshot takes 60 frames, an offscreen run 120, and a visible
  // window has no limit. Offscreen with a screenshot therefore runs 60.
  run.maxFrames = options.frames > 0 ? options.frames : (shoot ? 60 : (options.headlessOffscreen ? 120 : 0));
  if (shoot) {
    run.screenshotPath = options.screenshotPath;
    // The last frame is the one saved, so the scene has had the whole run to move.
    run.screenshotFrame = run.maxFrames;
  }
  int64_t ran = app->Run(run);
  Log::Info("Demo: ran " + std::to_string(ran) + " frames");
  // A requested picture that was not written is the only failure reported after the loop.
  if (shoot && !app->screenshotWritten()) return 1;
  return 0;
}
