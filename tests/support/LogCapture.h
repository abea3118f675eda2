#pragma once
// Records the engine log while a test runs (and keeps the console quiet), so tests can check what was reported;
// or reads what the run log holds.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/QuietLog.h"

namespace support {

/// Listens to engine::Log for its lifetime.
class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  /// Lines of the given level, oldest first.
  std::vector<std::string> Of(engine::LogLevel level) const;

 private:
  QuietLog quiet_;
  int id_ = 0;
  std::vector<engine::LogLine> lines_;
};

/// The texts of the run log's lines of the given level, oldest first.
std::vector<std::string> RunLogOf(engine::LogLevel level);

}  // namespace support
