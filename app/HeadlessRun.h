#pragma once
// A headless run of the whole game (`brindlewick --headless`): boot, play a script or a number of frames on the
// virtual clock, write the report. A stop signal ends it after the current frame, with the report written and
// every saved value on disk.

#include <string>

/// Runs the game headless with the player's store in the data directory.
class HeadlessRun {
 public:
  /// What to run.
  struct Options {
    /// Frames to run; -1: the script's length, or 60 without a script.
    long long frames = -1;
    /// Play script (empty: none).
    std::string scriptPath;
    /// Where to write the JSON report (empty: none).
    std::string reportPath;
    /// Where to write the frame-time report (empty: none, and no clock is read).
    std::string statsPath;
  };

  /// The process exit code: 0 done, 1 the report or the stats could not be written, 2 a bad script, 130/143 stopped by
  /// SIGINT/SIGTERM (StopSignals must be installed for that).
  static int Run(const Options& options);
};
