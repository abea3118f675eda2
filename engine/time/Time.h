#pragma once
// Game time (scaled) and real time (unscaled) of the current engine. Values are read through the static
// accessors, the way gameplay code expects them; the frame loop is the only writer.

#include <cstdint>

namespace engine {

/// The clocks of one engine. Seconds, in double precision so long sessions keep their resolution.
struct TimeState {
  double time = 0;                 // game time at the start of this frame (scaled)
  double deltaTime = 0;            // game time of the last frame (scaled)
  double unscaledTime = 0;         // real time at the start of this frame, paused by nothing
  double unscaledDeltaTime = 0;    // real time of the last frame
  double realtimeSinceStartup = 0; // real time now (advances inside a frame on a real clock)
  double fixedTime = 0;            // game time of the current fixed step
  double fixedDeltaTime = 1.0 / 50.0;
  double fixedUnscaledTime = 0;
  double timeScale = 1;
  double maximumDeltaTime = 1.0 / 3.0;  // cap of one frame's game time, so a hitch cannot run 100 steps
  int64_t frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time {
 public:
  /// Game time at the start of this frame (seconds, scaled); the fixed step's time inside FixedUpdate.
  static float time();
  /// Game time of this frame (seconds, scaled); the fixed step inside FixedUpdate.
  static float deltaTime();
  /// Real time at the start of this frame (seconds).
  static float unscaledTime();
  /// Real time of this frame (seconds).
  static float unscaledDeltaTime();
  /// Real seconds since the engine started.
  static float realtimeSinceStartup();
  /// Game time of the current fixed step (seconds).
  static float fixedTime();
  /// Length of one fixed step (seconds, default 1/50).
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  /// Speed of game time relative to real time (0 pauses, 1 normal).
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Frames completed since start.
  static int64_t frameCount();
  /// True while FixedUpdate and the physics step run.
  static bool inFixedTimeStep();
  /// The full state of the current engine.
  static const TimeState& State();
};

}  // namespace engine
