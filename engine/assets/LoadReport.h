#pragma once
// Everything that went wrong while loading designer data, collected so a tool can list it and so a test
// can check it. Each problem is also logged the moment it is found, so the game never hides one.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How bad a loading problem is: a warning keeps the data usable as written, an error drops a value.
enum class LoadSeverity { Warning, Error };

/// One problem: where (file and RFC 6901 JSON pointer) and what.
struct LoadIssue {
  /// The file (or template label) the problem is in.
  std::string file;
  /// JSON pointer to the offending value ("" is the whole document), e.g. "/levels/3/stackRequire".
  std::string pointer;
  /// What was expected and what was found.
  std::string message;
  /// Warning or error.
  LoadSeverity severity = LoadSeverity::Error;

  /// "file at /pointer: message", the form the log and the asset checker print.
  std::string ToString() const;
};

class LoadReport {
 public:
  /// Records a problem and logs it (warnings as warnings, errors as errors).
  void Add(LoadIssue issue);
  /// Records an error.
  void Error(std::string file, std::string pointer, std::string message);
  /// Records a warning.
  void Warning(std::string file, std::string pointer, std::string message);

  /// Every problem in the order found.
  const std::vector<LoadIssue>& issues() const { return issues_; }
  /// Number of errors.
  int errorCount() const { return errors_; }
  /// Number of warnings.
  int warningCount() const { return static_cast<int>(issues_.size()) - errors_; }
  /// True when nothing went wrong badly enough to drop a value.
  bool ok() const { return errors_ == 0; }
  /// True when some issue's message contains `text` (for tests and tools).
  bool Mentions(std::string_view text) const;
  /// Turns logging of newly added issues on or off (a tool that prints the report itself turns it off).
  void SetLogging(bool on) { logging_ = on; }

 private:
  std::vector<LoadIssue> issues_;
  int errors_ = 0;
  bool logging_ = true;
};

}  // namespace engine
