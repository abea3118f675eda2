#pragma once
// The command line of the brindlewick program: what to run and with which options.

#include <optional>
#include <string>
#include <vector>

/// What the command line asked for.
struct RunOptions {
  enum class Mode { Game, Headless, Demo, CheckAssets, CheckLevels };
  Mode mode = Mode::Game;
  std::string dataDir;  // empty: the player's default data directory
  /// Most frames a run may ask for: a day of play at 60 frames per second.
  static constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
  long long frames = -1;                 // frames to run (-1: until the game ends or the script's end)
  std::string screenshotPath;            // window (game or demo): write frame `frames` to this PNG and exit
  std::string scriptPath;                // play script (headless or window)
  std::string reportPath;                // headless: JSON report to write
  std::string statsPath;                 // game or headless: per-stage frame times (JSON) to write
  std::string levelsJsonPath;            // check-levels: JSON report of the levels to write
  std::string levelsMarkdownPath;        // check-levels: the same report as a Markdown table (docs/levels.md)
  int levelJobs = 0;                     // check-levels: levels searched at once (0: one per processor core)
  int levelAttempts = 60;                // check-levels: search attempts per cheerleader before giving up
  int levelHumanPlayers = 40;            // check-levels: modelled players per cheerleader (0: no human-timing model)
  std::vector<std::string> levelFilter;  // check-levels: only these levels, "Normal:3", "Bonus:0" (empty: all)
  std::string levelsReplayPath;          // check-levels: a stored report whose landings the modelled players replay
  bool offscreen = false;                // render without a display (SDL's offscreen driver, fixed clock)
  bool editor = false;                   // development mode with editor-only checks
  bool dev = false;                      // development build features
  std::string fromNotification;          // the id of the reminder the game was opened from (empty: none)
  int width = 540;
  int height = 960;
};

/// Result of parsing: either options to run with, or an exit code with a message already printed.
struct ParseResult {
  std::optional<RunOptions> options;
  int exitCode = 0;
};

/// A level named on the command line as TYPE:INDEX ("Normal:3", "Bonus:0"; the index counts from 0).
struct LevelPick {
  bool bonus = false;
  int index = 0;
};
/// The level `text` names, or nothing when it is not TYPE:INDEX.
std::optional<LevelPick> ParseLevelPick(const std::string& text);

/// Parses argv. --help prints usage and exits 0; a wrong argument prints a clear message and exits 2.
ParseResult ParseCommandLine(int argc, const char* const* argv);
