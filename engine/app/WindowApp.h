#pragma once
// Runs an engine in a window: pumps events, runs a frame, presents it. It installs a GL renderer into
// the engine's RenderSystem for its lifetime and puts the null renderer back before the context goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Window.h"

namespace engine {

class Engine;
class GlRenderer;

/// How WindowApp::Run advances and when it stops.
struct WindowRunOptions {
  /// Frames to run; 0 runs until the window closes or the game sets Engine::quitRequested.
  int64_t maxFrames = 0;
  /// Advance exactly 1/fixedFramesPerSecond per frame (repeatable runs and screenshots) instead of real time.
  bool fixedClock = false;
  double fixedFramesPerSecond = 60.0;
  /// When set, frame `screenshotFrame` (1-based) is saved to this PNG and the run stops after it.
  std::string screenshotPath;
  int64_t screenshotFrame = 1;
  /// Called before every frame (a play script feeding its taps, for instance).
  std::function<void()> beforeFrame;
};

class WindowApp {
 public:
  /// Opens the window and its renderer for `engine`; null with the reason in `error` when that fails.
  static std::unique_ptr<WindowApp> Create(Engine& engine, const WindowSettings& settings, std::string* error);
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;
  ~WindowApp();

  /// Runs frames as `options` say; returns how many ran.
  int64_t Run(const WindowRunOptions& options);
  /// One frame of `seconds`: events, the engine's frame, present.
  void Step(double seconds);
  /// Two frames on the fixed clock, the second saved to `path` (the scene as it stands, its first frame's
  /// settling done); true when the picture was written.
  bool Shoot(const std::string& path);

  /// True when the last requested screenshot was written.
  bool screenshotWritten() const { return screenshotWritten_; }
  /// True once a run stopped because the renderer could not draw (its programs did not build).
  bool rendererFailed() const { return rendererFailed_; }
  Window& window() { return *window_; }

 private:
  WindowApp(Engine& engine, std::unique_ptr<Window> window);

  Engine& engine_;
  std::unique_ptr<Window> window_;
  bool screenshotWritten_ = false;
  bool rendererFailed_ = false;
};

}  // namespace engine
