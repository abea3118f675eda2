/*
 * Collects log lines through a listener and picks out the texts of one level, either from that
 * collection or from the engine's run log.
 */
#include "tests/support/LogCapture.h"

namespace support {

LogCapture::LogCapture() {
  // The callback holds this object's address, so the destructor must remove it by its id before
  // the list is gone.
  id_ = engine::Log::AddListener([this](const engine::LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { engine::Log::RemoveListener(id_); }

std::vector<std::string> LogCapture::Of(engine::LogLevel level) const {
  std::vector<std::string> texts;
  for (const engine::LogLine& line : lines_) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

std::vector<std::string> RunLogOf(engine::LogLevel level) {
  std::vector<std::string> texts;
  for (const engine::LogLine& line : engine::Log::RunLog()) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

}  // namespace support
