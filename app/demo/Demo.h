#pragma once
// The rendering demo: a sunny track with trampolines, a bouncing cheerleader, fireworks and a UI panel,
// shown in a window or rendered offscreen to a PNG. `brindlewick --demo` runs it.

#include <string>

#include "engine/math/Types.h"

/// How to run the demo.
struct DemoOptions {
  /// Render with SDL's offscreen driver (no display needed) on a fixed 60 fps clock.
  bool headlessOffscreen = false;
  /// When set, the PNG written after `frames` frames (then the demo exits).
  std::string screenshotPath;
  /// Frames to run; 0 means until the window is closed (60 when a screenshot is asked for).
  int frames = 0;
  /// Window size in points.
  int width = 540;
  int height = 960;
};

/// Runs the demo; returns the process exit code (0 on success, 1 when no GL context or the PNG failed).
int RunDemo(const DemoOptions& options);

/// Where the demo's bottom panel sits (screen pixels, origin top-left) and its colour.
struct DemoPanelLayout {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  engine::Color color;
};

/// The panel's place on a `width` x `height` pixel screen (the render test looks for it there).
DemoPanelLayout DemoPanel(int width, int height);

/// Builds the demo's UI overlay on the canvas (panel, play button, rich text, level bar) in the current
/// engine and sends the canvas's draw list to the renderer every frame.
void BuildDemoUi();
