#pragma once
// Tests that need real pixels: one offscreen window (SDL's offscreen driver, so no display is needed)
// per test suite, a GL renderer per test, and helpers to read the rendered frame. A machine without a
// usable GL driver fails these tests with the reason instead of skipping them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {

/// An RGBA8 pixel as 0..1 floats.
struct Pixel {
  float r = 0, g = 0, b = 0;
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

/// The pixel of a captured frame at screen column x, row y (row 0 at the top; clamped to the frame).
inline Pixel PixelAt(const Texture& frame, int x, int y) {
  x = std::clamp(x, 0, frame.width() - 1);
  y = std::clamp(y, 0, frame.height() - 1);
  const uint8_t* p = &frame.pixels()[static_cast<size_t>((y * frame.width() + x) * 4)];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

/// The pixel of a captured frame where the main camera sees a world point.
inline Pixel PixelAtWorld(const Texture& frame, const Vec3& world) {
  Vec3 s = Camera::main()->WorldToScreenPoint(world);
  return PixelAt(frame, static_cast<int>(s.x), frame.height() - 1 - static_cast<int>(s.y));
}

/// One offscreen window (SDL's offscreen driver, so no display is needed) with a GL context.
inline Window* CreateOffscreenWindow(std::string* error) {
  WindowSettings ws;
  ws.offscreen = true;
  ws.vsync = false;
  return Window::Create(ws, error).release();
}

class GlFixture : public RenderFixture {
 protected:
  static void SetUpTestSuite() { window_ = CreateOffscreenWindow(&windowError_); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr) << "No GL context for the render tests: " << windowError_;
    Screen::Set(window_->drawableWidth(), window_->drawableHeight());
    std::string error;
    auto renderer = GlRenderer::Create(&Window::GetProcAddress, window_->isGles(), &error);
    ASSERT_NE(renderer, nullptr) << "GL renderer failed on " << window_->glVersion() << ": " << error;
    gl_ = renderer.get();
    render().SetRenderer(std::move(renderer));
    render().settings.fog = false;
  }

  /// Runs one frame and reads it back.
  const Texture& Shoot() {
    Step();
    EXPECT_TRUE(render().CaptureFrame(frame_));
    return frame_;
  }
  /// The pixel at screen column x, row y (row 0 at the top).
  Pixel At(int x, int y) const { return PixelAt(frame_, x, y); }
  /// The pixel where the main camera sees a world point.
  Pixel AtWorld(const Vec3& world) const { return PixelAtWorld(frame_, world); }

  static inline Window* window_ = nullptr;
  static inline std::string windowError_;
  GlRenderer* gl_ = nullptr;
  Texture frame_;
};

/// Close within `tol` on every channel.
inline ::testing::AssertionResult Near(const Pixel& p, const Color& c, float tol = 2.5f / 255.0f) {
  if (std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not near (" << c.r
                                       << ", " << c.g << ", " << c.b << ") within " << tol;
}

}  // namespace engine::test
