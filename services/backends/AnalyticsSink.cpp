#include "services/backends/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

namespace QuorvinExtra {

AnalyticsSink::AnalyticsSink(std::string backend, std::filesystem::path file)
    : backend_(std::move(backend)), file_(std::move(file)) {}

void AnalyticsSink::Write(const std::string& name, const AnalyticsData& params, const AnalyticsData& extra) {
  if (failed_) return;
  if (!out_.is_open()) {
    if (file_.empty()) file_ = engine::DataDirectory::Path() / ("analytics-" + backend_ + ".jsonl");
    out_.open(file_, std::ios::app);
  }
  AnalyticsData line = {{"event", name}, {"params", params.is_object() ? params : AnalyticsData::object()}};
  if (extra.is_object()) {
    for (const auto& [key, value] : extra.items()) line[key] = value;
  }
  if (out_) out_ << line.dump() << '\n' << std::flush;
  if (!out_) {
    // Once only: a full disk would otherwise add a line to the log for every event of the session.
    failed_ = true;
    engine::Log::Error("Analytics (" + backend_ + "): cannot write " + file_.string() +
                       "; this back end's events are dropped for the rest of the run");
  }
}

}  // namespace QuorvinExtra
