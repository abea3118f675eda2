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

using namespace engine;

namespace {

constexpr int kMaskSize = 64;
constexpr float kMaskRadius = 24.0f;

// White rounded-rectangle coverage mask drawn as nine slices, so one small image makes panels of any size.
const Texture& RoundedMask() {
  static const std::unique_ptr<Texture> mask = [] {
    auto t = std::make_unique<Texture>(kMaskSize, kMaskSize);
    t->name = "DemoRoundedMask";
    auto& px = t->mutablePixels();
    for (int y = 0; y < kMaskSize; ++y) {
      for (int x = 0; x < kMaskSize; ++x) {
        float cx = std::clamp(x + 0.5f, kMaskRadius, kMaskSize - kMaskRadius);
        float cy = std::clamp(y + 0.5f, kMaskRadius, kMaskSize - kMaskRadius);
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        float a = std::clamp(kMaskRadius - d + 0.5f, 0.0f, 1.0f);
        uint8_t* p = &px[static_cast<size_t>((y * kMaskSize + x) * 4)];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
      }
    }
    t->MarkChanged();
    return t;
  }();
  return *mask;
}

void RoundedRect(UiDrawList& out, float x, float y, float w, float h, float radius, const Color& color) {
  const float r = std::min({radius, w * 0.5f, h * 0.5f});
  const float xs[4] = {x, x + r, x + w - r, x + w};
  const float ys[4] = {y, y + r, y + h - r, y + h};
  const float edge = kMaskRadius / kMaskSize;
  const float uvs[4] = {0.0f, edge, 1.0f - edge, 1.0f};
  const uint32_t c = UiDrawList::Pack(color);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Vec2 pos[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Vec2 uv[4] = {{uvs[i], uvs[j]}, {uvs[i + 1], uvs[j]}, {uvs[i + 1], uvs[j + 1]}, {uvs[i], uvs[j + 1]}};
      out.AddQuad(&RoundedMask(), pos, uv, c);
    }
  }
}

}  // namespace

DemoPanelLayout DemoPanel(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  return {w * 0.07f, h * 0.78f, w * 0.86f, h * 0.17f, {0.16f, 0.12f, 0.42f, 0.88f}};
}

void BuildDemoUi(UiDrawList& out, int width, int height) {
  // Stand-in shapes until the UI canvas draws this overlay (panel, button, rich text): the lead swaps
  // this body for the canvas. Keep the panel where DemoPanel() says, the render test checks it there.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float s = w / 540.0f;
  DemoPanelLayout panel = DemoPanel(width, height);
  RoundedRect(out, panel.x, panel.y, panel.width, panel.height, 28 * s, panel.color);
  const float bw = panel.width * 0.5f, bh = panel.height * 0.42f;
  const float bx = panel.x + (panel.width - bw) * 0.5f, by = panel.y + panel.height * 0.44f;
  RoundedRect(out, bx, by + 6 * s, bw, bh, 24 * s, {0.12f, 0.55f, 0.22f, 1});  // the button's drop edge
  RoundedRect(out, bx, by, bw, bh, 24 * s, {0.36f, 0.86f, 0.36f, 1});
  RoundedRect(out, panel.x + panel.width * 0.15f, panel.y + panel.height * 0.14f, panel.width * 0.7f,
              panel.height * 0.16f, 10 * s, {1, 1, 1, 0.9f});
  // Progress pill at the top: the level bar.
  const float pw = w * 0.56f, px = (w - pw) * 0.5f, py = h * 0.045f;
  RoundedRect(out, px, py, pw, 34 * s, 17 * s, {0.10f, 0.10f, 0.30f, 0.55f});
  RoundedRect(out, px + 5 * s, py + 5 * s, (pw - 10 * s) * 0.62f, 24 * s, 12 * s, {1.0f, 0.82f, 0.2f, 1});
}

int RunDemo(const DemoOptions& options) {
  Engine engine;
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
  UiDrawList ui;
  engine.AddHook(
      FrameStage::Render,
      [&ui] {
        ui.Clear();
        BuildDemoUi(ui, Screen::width(), Screen::height());
        RenderSystem::Current().SubmitUi(ui);
      },
      RenderSystem::kRenderHookOrder - 100);

  WindowRunOptions run;
  const bool shoot = !options.screenshotPath.empty();
  run.fixedClock = options.headlessOffscreen || shoot;
  run.maxFrames = options.frames > 0 ? options.frames : (shoot ? 60 : (options.headlessOffscreen ? 120 : 0));
  if (shoot) {
    run.screenshotPath = options.screenshotPath;
    run.screenshotFrame = run.maxFrames;
  }
  int64_t ran = app->Run(run);
  Log::Info("Demo: ran " + std::to_string(ran) + " frames");
  if (shoot && !app->screenshotWritten()) return 1;
  return 0;
}
