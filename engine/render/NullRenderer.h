#pragma once
// The headless renderer: accepts every frame and draws nothing, so game code runs the same without a GPU.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  void Render(const RenderQueue& frame, RenderStats& stats) override;
  /// Always false: there are no pixels to read.
  bool Capture(Texture& out) override;
  std::string Describe() const override { return "null"; }

  /// Frames received so far.
  int framesRendered() const { return frames_; }

 private:
  int frames_ = 0;
};

}  // namespace engine
