#pragma once
// Records the engine log while a test runs (and keeps the console quiet), so tests can check what was reported.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

/// Listens to engine::Log for its lifetime.
class LogCapture {
 public:
  LogCapture() {
    Log::SetConsoleEcho(false);
    id = Log::AddListener([this](const LogLine& line) { lines.push_back(line); });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() {
    Log::RemoveListener(id);
    Log::SetConsoleEcho(true);
  }

  /// Lines of the given level, oldest first.
  std::vector<std::string> Of(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) {
      if (line.level == level) texts.push_back(line.text);
    }
    return texts;
  }

 private:
  int id = 0;
  std::vector<LogLine> lines;
};

}  // namespace engine::test
