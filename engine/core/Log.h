#pragma once
// Engine log: one line per call, to standard output and to the run log that headless reports include.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One captured log line.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

/// The engine's standard log. Every line goes to stdout (warnings and errors to stderr) and into the run log.
class Log {
 public:
  /// Writes an information line.
  static void Info(std::string_view text);
  /// Writes a warning line.
  static void Warning(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);
  /// Writes a line at the given level.
  static void Write(LogLevel level, std::string_view text);

  /// Lines written since start (or the last ClearRunLog), oldest first.
  static const std::vector<LogLine>& RunLog();
  /// Forgets the captured lines.
  static void ClearRunLog();
  /// Turns printing to the console on or off (the run log always captures). Tests turn it off to stay quiet.
  static void SetConsoleEcho(bool on);
  /// Caps the run log so a long session cannot grow it without bound (0 = no cap).
  static void SetRunLogCap(size_t maxLines);

  /// How a line's markup reaches the console.
  enum class Console {
    /// Decided per stream: colours on a terminal (unless NO_COLOR is set or TERM is "dumb"), plain elsewhere.
    Auto,
    /// Terminal colours.
    Colour,
    /// The markup stripped.
    Plain,
  };
  /// Overrides how the console shows markup (tests; Auto by default).
  static void SetConsole(Console console);
  /// `text` as the console shows it: the rich-text tags lines carry (<color=#RRGGBB>...</color> or a
  /// colour name, <b>, <i>, <size=N>) turned into terminal colours (`colour`) or removed. Any other text,
  /// an unknown tag included, stays as it is. The run log keeps the exact text.
  static std::string ConsoleText(std::string_view text, bool colour);

  /// Optional extra observer of every line (a test may watch for a message).
  using Listener = std::function<void(const LogLine&)>;
  /// Registers a listener; returns an id for RemoveListener.
  static int AddListener(Listener listener);
  /// Unregisters a listener added with AddListener.
  static void RemoveListener(int id);
};

}  // namespace engine
