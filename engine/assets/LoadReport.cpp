/*
 * Collects loading problems in the order found and logs them as they arrive. Error and Warning
 * both go through Add, which keeps the error count in step with the list; warningCount is derived
 * from the two, so a change to one needs the other.
 */
#include "engine/assets/LoadReport.h"

#include "engine/core/Log.h"

namespace engine {

std::string LoadIssue::ToString() const {
  std::string where = file.empty() ? std::string("<memory>") : file;
  if (!pointer.empty()) where += " at " + pointer;
  return where + ": " + message;
}

void LoadReport::Add(LoadIssue issue) {
  if (issue.severity == LoadSeverity::Error) ++errors_;
  // Turning logging off silences the log alone; the issue is still counted and stored.
  if (logging_) {
    std::string line = "Assets: " + issue.ToString();
    if (issue.severity == LoadSeverity::Error) {
      Log::Error(line);
    } else {
      Log::Warning(line);
    }
  }
  // Stays last because the move empties issue, which the log line above still reads.
  issues_.push_back(std::move(issue));
}

void LoadReport::Error(std::string file, std::string pointer, std::string message) {
  Add({std::move(file), std::move(pointer), std::move(message), LoadSeverity::Error});
}

void LoadReport::Warning(std::string file, std::string pointer, std::string message) {
  Add({std::move(file), std::move(pointer), std::move(message), LoadSeverity::Warning});
}

bool LoadReport::Mentions(std::string_view text) const {
  for (const LoadIssue& i : issues_) {
    // The match is case-sensitive and ignores file and pointer.
    if (i.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
