#pragma once
// What draws a frame. The RenderSystem collects the scene into a RenderQueue; a Renderer turns it into
// pixels (GlRenderer) or into nothing at all (NullRenderer, for headless runs).

#include <string>

#include "engine/render/RenderStats.h"

namespace engine {

class RenderQueue;
class Texture;

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Draws the queue's 3D scene and then its UI; adds what it issued to `stats`.
  virtual void Render(const RenderQueue& frame, RenderStats& stats) = 0;
  /// Copies the frame just drawn into `out` (RGBA8, top row first); false when there are no pixels.
  virtual bool Capture(Texture& out) = 0;
  /// A short description for logs ("null", the GL version and device).
  virtual std::string Describe() const = 0;
  /// Builds now what the first frames of play would otherwise build on the way (a driver's shader
  /// variants), drawing nothing visible. Called once, in idle time before play starts. False when the
  /// renderer cannot draw at all (its programs did not build; the reason is logged).
  virtual bool WarmUp() { return true; }
};

}  // namespace engine
