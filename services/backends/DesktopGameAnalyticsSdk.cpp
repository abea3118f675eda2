/*
 * Turns progression and design calls into named parameter sets and hands them to the sink, without
 * checking whether Initialize has run.
 */
#include "services/backends/DesktopGameAnalyticsSdk.h"

namespace QuorvinExtra {
namespace {

const char* StatusName(GameAnalyticsSdk::ProgressionStatus status) {
  switch (status) {
    case GameAnalyticsSdk::ProgressionStatus::Start: return "Start";
    case GameAnalyticsSdk::ProgressionStatus::Complete: return "Complete";
    case GameAnalyticsSdk::ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the three statuses, such as one cast from an integer; the
  // event is still written.
  return "Unknown";
}

}  // namespace

void DesktopGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                               const std::string& progression02, const std::string& progression03,
                                               int32_t score) {
  sink_.Write("progression", {{"status", StatusName(status)},
                              {"progression01", progression01},
                              {"progression02", progression02},
                              {"progression03", progression03},
                              {"score", score}});
}

void DesktopGameAnalyticsSdk::DesignEvent(const std::string& eventId, std::optional<float> value) {
  AnalyticsData params = {{"eventId", eventId}};
  // Without a value the key is left out, so a reader can tell a given 0 from no value at all.
  if (value) params["value"] = AnalyticsFloat(*value);
  sink_.Write("design", params);
}

}  // namespace QuorvinExtra
