#pragma once
// The game in a window: the boot scene, then the play scene, with the touch layer fed by the mouse. A
// play script may drive it instead of a player (the same script as a headless run, at 60 frames per
// second), and a frame may be saved as a PNG: how the pictures in docs/ are made.

#include <string>

struct GameWindowOptions {
  /// Render with SDL's offscreen driver (no display needed) on a fixed 60 fps clock.
  bool offscreen = false;
  /// Play script (empty: the player plays).
  std::string scriptPath;
  /// When set, frame `frames` is written to this PNG and the game exits.
  std::string screenshotPath;
  /// Frames to run; 0 runs until the window closes (or the script's end when a script is given).
  long long frames = 0;
  /// When set, each frame stage's median and 95th percentile time is written to this JSON file at the end.
  std::string statsPath;
  int width = 540;
  int height = 960;
};

/// Runs the game; returns the process exit code (1 when no window or GL context, or the PNG or stats failed;
/// 130/143 when SIGINT/SIGTERM ended it, see StopSignals).
int RunGameWindow(const GameWindowOptions& options);
