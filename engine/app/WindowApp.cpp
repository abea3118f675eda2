#include "engine/app/WindowApp.h"

#include "engine/input/TouchInput.h"

#include <chrono>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Without vsync (offscreen, some virtual displays) an uncapped loop would spin a core for nothing.
constexpr int kDefaultCapFps = 60;

}  // namespace

WindowApp::WindowApp(Engine& engine, std::unique_ptr<Window> window) : engine_(engine), window_(std::move(window)) {}

std::unique_ptr<WindowApp> WindowApp::Create(Engine& engine, const WindowSettings& settings, std::string* error) {
  std::unique_ptr<Window> window = Window::Create(settings, error);
  if (!window) return nullptr;
  // A window on a display is where the player hears the game; offscreen runs have no one listening.
  if (!settings.offscreen) AudioSystem::UseDevice(true);
  std::string why;
  // The programs build after the boot scene's first frame (see Run): that frame only clears.
  std::unique_ptr<GlRenderer> renderer =
      GlRenderer::Create(&Window::GetProcAddress, window->isGles(), &why, /*programsLater=*/true);
  if (!renderer) {
    if (error) *error = "GL renderer could not start on " + window->glVersion() + ": " + why;
    return nullptr;
  }
  engine.Service<RenderSystem>().SetRenderer(std::move(renderer));
  // The mouse and real touches reach the touch layer through the window's event pump.
  TouchInput& touch = engine.Service<TouchInput>();
  window->events.Add([&touch](const SDL_Event& e) { touch.HandleSdlEvent(e); });
  return std::unique_ptr<WindowApp>(new WindowApp(engine, std::move(window)));
}

WindowApp::~WindowApp() {
  // GL objects must go while their context is alive; the window closes right after this.
  if (RenderSystem* rs = engine_.FindService<RenderSystem>()) rs->SetRenderer(nullptr);
}

void WindowApp::Step(double seconds) {
  window_->PumpEvents();
  if (window_->closeRequested()) engine_.quitRequested = true;
  engine_.Frame(seconds);
  FrameStats* stats = engine_.stats();
  const auto start = stats ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  window_->Present();
  if (stats) {
    const double swap = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats->Add(FrameStats::Stage::Swap, swap);
    stats->Add(FrameStats::Stage::Frame, swap);
    stats->FrameShown();
  }
}

bool WindowApp::Shoot(const std::string& path) {
  WindowRunOptions run;
  run.fixedClock = true;
  run.maxFrames = 2;
  run.screenshotFrame = 2;
  run.screenshotPath = path;
  Run(run);
  return screenshotWritten();
}

int64_t WindowApp::Run(const WindowRunOptions& options) {
  RenderSystem& rs = engine_.Service<RenderSystem>();
  const double fixedStep = 1.0 / (options.fixedFramesPerSecond > 0 ? options.fixedFramesPerSecond : 60.0);
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double realDelta = fixedStep;
  int64_t frames = 0;
  screenshotWritten_ = false;
  while (!engine_.quitRequested && (options.maxFrames <= 0 || frames < options.maxFrames)) {
    const bool shoot = !options.screenshotPath.empty() && frames + 1 == options.screenshotFrame;
    if (shoot) rs.RequestScreenshot(options.screenshotPath);
    if (options.beforeFrame) options.beforeFrame();
    Step(options.fixedClock ? fixedStep : realDelta);
    ++frames;
    if (shoot) {
      screenshotWritten_ = rs.lastScreenshotWritten();
      break;
    }
    // The boot scene shows and its waits run on the clock: a good moment to build what the first frames
    // of play would otherwise stall on. The renderer's programs and shader variants compile here (before
    // the game's assets load, so the compiler's working memory and the game's never add up); on a real
    // clock the audio device probes on a thread of its own meanwhile.
    if (frames == 1) {
      if (!options.fixedClock) AudioSystem::PrepareDevice();
      if (!rs.renderer().WarmUp()) {
        Log::Error("Window: the GL renderer cannot draw on " + window_->glVersion() + "; closing");
        rendererFailed_ = true;
        break;
      }
    }
    if (!options.fixedClock) {
      int cap = engine_.targetFrameRate > 0 ? engine_.targetFrameRate : (window_->vsyncActive() ? 0 : kDefaultCapFps);
      if (cap > 0) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
        double wait = 1.0 / cap - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      }
      Uint64 now = SDL_GetPerformanceCounter();
      realDelta = static_cast<double>(now - last) / ticks;
      last = now;
    }
  }
  if (!options.screenshotPath.empty() && !screenshotWritten_) {
    Log::Error("Window: the run ended before frame " + std::to_string(options.screenshotFrame) + " was saved to " +
               options.screenshotPath);
  }
  return frames;
}

}  // namespace engine
