#pragma once
// SIGTERM (a system shutting down, a supervisor) and SIGINT (Ctrl+C) end a run the way closing the window does:
// the frame in progress finishes, the report is written, the store is closed, and the exit code says which
// signal it was. Installed before SDL starts, so SDL leaves them in place instead of turning them into window
// events that a headless run never reads.

namespace engine {
class Engine;
}

/// The process's stop-signal handlers and the frame hook that turns a caught signal into a quit request.
class StopSignals {
 public:
  /// Catches SIGINT and SIGTERM from now on; a second one of either ends the process at once (128 + signal).
  static void Install();
  /// The signal caught so far (SIGINT or SIGTERM), or 0.
  static int Caught();
  /// Asks the loop of engine to end after the frame in which a signal is caught (or the first one, when it came
  /// before the loop started). Returns the hook id.
  static int Watch(engine::Engine& engine);
  /// The exit code for a run that ended on signal (128 + its number: 130 for SIGINT, 143 for SIGTERM), or
  /// normalCode when none was caught.
  static int ExitCode(int normalCode);
  /// Forgets a caught signal (tests).
  static void Reset();
};
