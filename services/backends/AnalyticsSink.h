#pragma once
// One desktop analytics back end's log: every event is appended as one JSON line
// {"event": name, "params": {...}} to analytics-<backend>.jsonl in the data directory and flushed at once, so
// a crash loses nothing already sent. A file that cannot be written is reported once; the events are then
// dropped, as an SDK without network would, and the game carries on.

#include <filesystem>
#include <fstream>
#include <string>

#include "services/AnalyticsData.h"

namespace QuorvinExtra {

class AnalyticsSink {
 public:
  /// Writes to `file`, or to analytics-<backend>.jsonl in the data directory when empty (resolved on first
  /// event, so a test's data directory applies).
  explicit AnalyticsSink(std::string backend, std::filesystem::path file = {});

  /// Appends {"event": name, "params": params} and, when `extra` is an object, its entries after those.
  void Write(const std::string& name, const AnalyticsData& params, const AnalyticsData& extra = {});

  /// The back end's name in the file name ("engine", "social", "attribution", "gameanalytics").
  const std::string& backend() const { return backend_; }
  /// The file written (empty until the first event when it comes from the data directory).
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string backend_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace QuorvinExtra
