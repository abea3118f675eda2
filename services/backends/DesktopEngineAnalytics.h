#pragma once
// The engine's analytics on the desktop: every event goes to analytics-engine.jsonl in the data directory.
// Standard events are named "level_start", "level_complete", "level_fail", "tutorial_start" and
// "tutorial_complete"; a level event's params are exactly its data, its level name sits beside them as
// "levelName". Custom events keep their own name.

#include "services/EngineAnalytics.h"
#include "services/backends/AnalyticsSink.h"

namespace QuorvinExtra {

class DesktopEngineAnalytics : public EngineAnalytics {
 public:
  /// Name of this back end in its file name.
  static constexpr const char* kBackendName = "engine";

  void LevelStart(const std::string& levelName, const AnalyticsData& data) override;
  void LevelComplete(const std::string& levelName, const AnalyticsData& data) override;
  void LevelFail(const std::string& levelName, const AnalyticsData& data) override;
  void TutorialStart() override;
  void TutorialComplete() override;
  void CustomEvent(const std::string& name, const AnalyticsData& data) override;

 private:
  AnalyticsSink sink_{kBackendName};
};

}  // namespace QuorvinExtra
