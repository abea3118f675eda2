#pragma once
// The engine's own analytics service: standard level and tutorial events, and custom events.

#include <string>

#include "services/AnalyticsData.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class EngineAnalytics : public ServiceBackend {
 public:
  /// Standard level-start event for the level named `levelName`, with `data`.
  virtual void LevelStart(const std::string& levelName, const AnalyticsData& data) = 0;
  /// Standard level-complete event.
  virtual void LevelComplete(const std::string& levelName, const AnalyticsData& data) = 0;
  /// Standard level-fail event.
  virtual void LevelFail(const std::string& levelName, const AnalyticsData& data) = 0;
  /// Standard tutorial-start event (no id, no data).
  virtual void TutorialStart() = 0;
  /// Standard tutorial-complete event (no id, no data).
  virtual void TutorialComplete() = 0;
  /// A custom event `name` with `data`.
  virtual void CustomEvent(const std::string& name, const AnalyticsData& data) = 0;
};

}  // namespace QuorvinExtra
