#pragma once
// Size of the drawable surface in pixels. The window (or the headless run) sets it; the UI canvas,
// cameras and touch input read it.

namespace engine {

class Screen {
 public:
  /// Drawable width in pixels.
  static int width() { return width_; }
  /// Drawable height in pixels.
  static int height() { return height_; }
  /// Pixels per inch reported by the display (a phone-like guess when unknown).
  static float dpi() { return dpi_; }
  /// Set by the window or the headless application.
  static void Set(int width, int height, float dpi = 326.0f) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    dpi_ = dpi;
  }

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline float dpi_ = 326.0f;
};

}  // namespace engine
