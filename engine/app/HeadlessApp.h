#pragma once
// Runs an engine without a window at a fixed frame rate on a virtual clock: every frame advances real
// and game time by exactly 1/fps, so runs are repeatable and far faster than real time.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class HeadlessApp {
 public:
  /// Drives `engine` at `framesPerSecond` virtual frames per second (60 by default).
  explicit HeadlessApp(Engine& engine, double framesPerSecond = 60.0);

  /// Runs exactly `count` frames (stops early if the game asks to quit). Returns the frames run.
  int64_t RunFrames(int64_t count);
  /// Runs frames until `done` holds (checked after each frame) or `maxFrames` ran. True when `done` held.
  bool RunUntil(const std::function<bool()>& done, int64_t maxFrames);
  /// Frames run so far by this app.
  int64_t frames() const { return frames_; }
  /// Length of one virtual frame (seconds).
  double frameSeconds() const { return frameSeconds_; }

 private:
  Engine& engine_;
  double frameSeconds_;
  int64_t frames_ = 0;
};

}  // namespace engine
