/*
 * Opens an SDL window with an OpenGL context, passes its events on and keeps Screen in step with
 * its size. Create tries the context kinds in order and keeps the first that works, then records
 * the GL version, the vsync state and the window id. PumpEvents uses that id to tell this window's
 * events from others. Closing is only a request: a flag is set, and the window lives until its
 * owner destroys it.
 */
#include "engine/app/Window.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// The window created last. The destructor clears it only if it still points to the window being
// destroyed, so closing an older window leaves a newer one in place.
Window* gMain = nullptr;

struct ContextKind {
  const char* label;
  int profile;
  int major;
  int minor;
};

// ES first: it is what phones run, so the desktop exercises the same path whenever the driver allows.
constexpr ContextKind kContextKinds[] = {
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
};

using GetStringFn = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlVersion = 0x1F02;

}  // namespace

Window* Window::Main() { return gMain; }

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
  if (settings.offscreen) {
    // SDL picks its video driver when video first starts, so a hint set while video is running
    // cannot change it.
    if (SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
      Log::Warning(std::string("Window: video already runs on '") + SDL_GetCurrentVideoDriver() +
                   "'; the offscreen request applies only once every window is closed");
    }
    // Override priority makes this win over an SDL_VIDEODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL could not start video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  std::string failures;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  for (const ContextKind& kind : kContextKinds) {
    // A failed attempt may leave the window tied to the wrong GL library, so each kind gets a new window.
    SDL_GL_ResetAttributes();
    // Attributes have to be set before SDL_CreateWindow, because SDL chooses the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A width or height of zero or below falls back to 540 by 960, each on its own.
    w->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width > 0 ? settings.width : 540, settings.height > 0 ? settings.height : 960, flags);
    if (!w->window_) {
      // Collects the reason for each kind, separated by "; ", so the final message can show why
      // every attempt failed.
      failures += std::string(failures.empty() ? "" : "; ") + kind.label + ": window: " + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
      failures += std::string(failures.empty() ? "" : "; ") + kind.label + ": " + SDL_GetError();
      SDL_DestroyWindow(w->window_);
      // Cleared so that the destructor does not destroy the same window a second time if no later
      // kind succeeds.
      w->window_ = nullptr;
      continue;
    }
    w->gles_ = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
    break;
  }
  if (!w->context_) {
    if (error) {
      *error = "could not create an OpenGL ES 3.0 or OpenGL 3.3 core context on video driver '" +
               std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "' (" + failures +
               "). Headless machines need Mesa (libgl1-mesa-dri, libegl1) and SDL_VIDEODRIVER=offscreen or Xvfb.";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Looked up at run time through SDL. The context must be current by now, as glGetString answers
  // for the current context.
  if (auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"))) {
    const unsigned char* v = getString(kGlVersion);
    w->glVersion_ = v ? reinterpret_cast<const char*>(v) : "";
  }
  // The offscreen driver accepts a swap interval but has no display to wait for.
  w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0 && w->videoDriver() != "offscreen";
  // Turned off explicitly, because the interval a new context starts with depends on the driver.
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  w->windowId_ = SDL_GetWindowID(w->window_);
  // Done before Create returns, so Screen already has the real size when the caller starts to
  // draw.
  w->UpdateScreenSize();
  gMain = w.get();
  Log::Info("Window: " + std::to_string(w->drawableWidth_) + "x" + std::to_string(w->drawableHeight_) + " on " +
            w->videoDriver() + ", " + w->glVersion_);
  return w;
}

Window::~Window() {
  if (gMain == this) gMain = nullptr;
  // The context goes before the window it was made for, and video is shut down last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

// Uses the drawable size, which is in pixels and can exceed the window size on high-DPI displays:
// a window 540 wide at a scale of 2 draws 1080 pixels.
void Window::UpdateScreenSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  // When the display is unknown or reports no usable density, the value Screen already has is
  // kept.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = Screen::dpi();
  Screen::Set(drawableWidth_, drawableHeight_, dpi);
}

// Empties the SDL queue, so call it once per frame. Size and close events count only when they
// carry this window's id.
void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      closeRequested_ = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == windowId_) {
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        UpdateScreenSize();
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        closeRequested_ = true;
      }
    }
    // Listeners get every event, including those handled above and those of other windows. Screen
    // is already updated when they see a resize.
    events.Invoke(e);
  }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
