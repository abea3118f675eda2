/*
 * Passes each event straight to the sink, with fixed names for level and tutorial events and the
 * caller's name for custom ones.
 */
#include "services/backends/DesktopEngineAnalytics.h"

namespace QuorvinExtra {

void DesktopEngineAnalytics::LevelStart(const std::string& levelName, const AnalyticsData& data) {
  // The level name is a separate argument, so it never overwrites a key in the caller's data.
  sink_.Write("level_start", data, {{"levelName", levelName}});
}

void DesktopEngineAnalytics::LevelComplete(const std::string& levelName, const AnalyticsData& data) {
  sink_.Write("level_complete", data, {{"levelName", levelName}});
}

void DesktopEngineAnalytics::LevelFail(const std::string& levelName, const AnalyticsData& data) {
  sink_.Write("level_fail", data, {{"levelName", levelName}});
}

// Without data of its own, the event passes an empty object.
void DesktopEngineAnalytics::TutorialStart() { sink_.Write("tutorial_start", AnalyticsData::object()); }

void DesktopEngineAnalytics::TutorialComplete() { sink_.Write("tutorial_complete", AnalyticsData::object()); }

void DesktopEngineAnalytics::CustomEvent(const std::string& name, const AnalyticsData& data) {
  sink_.Write(name, data);
}

}  // namespace QuorvinExtra
