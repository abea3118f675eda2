#pragma once
// The SDL2 window and its GL context: OpenGL ES 3.0 where the platform offers it, desktop GL 3.3 core
// otherwise. It pumps SDL's events (raising `events` for the input layer), keeps engine::Screen at the
// drawable size, and presents frames. With `offscreen` it runs on SDL's offscreen driver: a real GL
// context with no display at all, for tests, tools and screenshots.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

/// How to open the window.
struct WindowSettings {
  std::string title = "Brindlewick";
  /// Size in window points (the drawable may have more pixels on high-DPI screens).
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  /// Wait for the display's refresh when presenting (when the driver can).
  bool vsync = true;
  /// Use SDL's offscreen video driver (overrides SDL_VIDEODRIVER): GL without a display.
  bool offscreen = false;
};

class Window {
 public:
  /// Opens a window with a current GL context; null with the reason in `error` when that fails.
  static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  /// Deletes the context and closes the window (free GL objects before this).
  ~Window();

  /// The most recently opened window that is still open, or null.
  static Window* Main();
  /// GL entry point lookup for the context (fits engine::GlProcLoader).
  static void* GetProcAddress(const char* name);

  /// Handles every pending SDL event: raises `events`, follows resizes, notes quit requests.
  void PumpEvents();
  /// Shows the frame drawn since the last call.
  void Present();

  /// Every SDL event, in order, during PumpEvents (the input layer listens here).
  Event<const SDL_Event&> events;

  /// The user closed the window (or the system asked the program to quit).
  bool closeRequested() const { return closeRequested_; }
  /// True for an OpenGL ES context, false for desktop GL core.
  bool isGles() const { return gles_; }
  /// Whether presenting waits for the display (false on offscreen and some virtual displays).
  bool vsyncActive() const { return vsync_; }
  /// The GL version string of the context.
  const std::string& glVersion() const { return glVersion_; }
  /// The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string videoDriver() const;
  /// Drawable size in pixels.
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  /// The SDL window (for the input layer's window-to-pixel scale, message boxes).
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void UpdateScreenSize();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  uint32_t windowId_ = 0;
  bool gles_ = false;
  bool vsync_ = false;
  bool closeRequested_ = false;
  std::string glVersion_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
};

}  // namespace engine
