// Frame CPU time of a busy scene at 540x960: 300 meshes, 4 particle systems and 60 UI quads.
//   Null:      update + collecting the frame (what a headless run pays)
//   GlSubmit:  update + collecting + issuing the GL commands (the CPU side of a windowed frame);
//              the GPU (llvmpipe here) finishes its work outside the timed region
//   GlFinish:  the whole frame until the pixels are done, on this machine's software rasterizer

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr int kMeshes = 300;
constexpr int kParticleSystems = 4;
constexpr int kUiQuads = 60;

// Spins every object a little each frame so transforms change as they do in play.
class Spinner : public Component {
 public:
  void Update() override { transform().Rotate({0, 40.0f * Time::deltaTime(), 0}); }
};

// shapes: 0 = a mix of every procedural shape at its default detail, 1 = boxes only (24 vertices each).
void BuildScene(int shapes) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({0, 8, -14});
  cam->transform().LookAt({0, 0, 14});
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetForward({0.5f, -0.75f, 0.45f});
  sun->AddComponent<DirectionalLight>();
  std::shared_ptr<Mesh> meshes[] = {
      ProceduralMeshes::Box(),      ProceduralMeshes::Sphere(0.5f), ProceduralMeshes::Capsule(0.3f, 1.2f),
      ProceduralMeshes::Cylinder(), ProceduralMeshes::Torus(),      ProceduralMeshes::RoundedBox(Vec3(1), 0.15f)};
  std::shared_ptr<Material> materials[5];
  for (int i = 0; i < 5; ++i) materials[i] = std::make_shared<Material>(Color(0.2f * i, 0.8f, 1.0f - 0.2f * i));
  for (int i = 0; i < kMeshes; ++i) {
    GameObject* g = GameObject::Create("Prop");
    // A 15 x 20 field in front of the camera, nearly all of it on screen.
    g->transform().SetPosition({(i % 15 - 7) * 1.1f, 0.5f, (i / 15) * 1.6f});
    g->AddComponent<MeshRenderer>(meshes[shapes == 1 ? 0 : i % 6], materials[(i / 6) % 5]);
    g->AddComponent<Spinner>();
    if (i % 10 == 0) g->AddComponent<BlobShadow>();
  }
  for (int k = 0; k < kParticleSystems; ++k) {
    ParticleSystemSettings s;
    s.rateOverTime = 80;
    s.startLifetime = 1.5f;
    s.startSize = 0.3f;
    s.bursts = {{0.2f, 30, 30, 1, 0}};
    s.duration = 2.0f;
    s.gravityModifier = 0.3f;
    s.randomSeed = static_cast<uint32_t>(k + 7);
    s.simulationSpace = ParticleSpace::World;
    GameObject* fx = GameObject::Create("Fx");
    fx->transform().SetPosition({k * 3.0f - 4.5f, 3, 12});
    fx->transform().SetRotation(math::FromEuler(-90, 0, 0));
    fx->AddComponent<ParticleSystem>(s);
  }
}

// Stand-in for the UI canvas: 60 quads submitted every frame just before the scene is drawn.
void AddUi(Engine& engine, UiDrawList& ui) {
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int q = 0; q < kUiQuads; ++q) {
    float x = 20.0f + (q % 10) * 50.0f, y = 700.0f + (q / 10) * 40.0f;
    const Vec2 pos[4] = {{x, y}, {x + 44, y}, {x + 44, y + 34}, {x, y + 34}};
    ui.AddQuad(nullptr, pos, uv, UiDrawList::Pack(Color(0.2f, 0.2f, 0.6f, 0.8f)));
  }
  engine.AddHook(
      FrameStage::Render, [&ui] { RenderSystem::Current().SubmitUi(ui); }, RenderSystem::kRenderHookOrder - 1);
}

struct GlSetup {
  std::unique_ptr<Window> window;
  void (*finish)() = nullptr;
};

// Opens the offscreen window and gives the engine a GL renderer; skips the benchmark without GL.
bool OpenGl(benchmark::State& state, Engine& engine, GlSetup& gl) {
  WindowSettings ws;
  ws.offscreen = true;
  ws.vsync = false;
  std::string error;
  gl.window = Window::Create(ws, &error);
  if (!gl.window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return false;
  }
  auto renderer = GlRenderer::Create(&Window::GetProcAddress, gl.window->isGles(), &error);
  if (!renderer) {
    state.SkipWithError(("no GL renderer: " + error).c_str());
    return false;
  }
  engine.Service<RenderSystem>().SetRenderer(std::move(renderer));
  gl.finish = reinterpret_cast<void (*)()>(Window::GetProcAddress("glFinish"));
  return true;
}

void Report(benchmark::State& state) {
  const RenderStats& s = RenderSystem::Current().stats();
  state.counters["meshes"] = s.meshesVisible;
  state.counters["particles"] = s.particles;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["uiCommands"] = s.uiCommands;
}

void BM_Frame_NullRenderer(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  Screen::Set(540, 960);
  Engine engine;
  UiDrawList ui;
  BuildScene(static_cast<int>(state.range(0)));
  AddUi(engine, ui);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  Report(state);
}
BENCHMARK(BM_Frame_NullRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Frame_GlSubmit(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  Engine engine;
  GlSetup gl;
  if (!OpenGl(state, engine, gl)) return;
  UiDrawList ui;
  BuildScene(static_cast<int>(state.range(0)));
  AddUi(engine, ui);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);
  gl.finish();
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    state.PauseTiming();
    gl.finish();
    gl.window->Present();
    state.ResumeTiming();
  }
  Report(state);
  engine.Service<RenderSystem>().SetRenderer(nullptr);
}
BENCHMARK(BM_Frame_GlSubmit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Frame_GlFinish(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  Engine engine;
  GlSetup gl;
  if (!OpenGl(state, engine, gl)) return;
  UiDrawList ui;
  BuildScene(static_cast<int>(state.range(0)));
  AddUi(engine, ui);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);
  // The warm-up frames' drawing is still queued: finished here, not inside the first timed frame.
  gl.finish();
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    gl.finish();
    gl.window->Present();
  }
  Report(state);
  engine.Service<RenderSystem>().SetRenderer(nullptr);
}
BENCHMARK(BM_Frame_GlFinish)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
