/*
 * Keeps the start-up values in memory and gathers each rich event's text pairs into one object for
 * the sink, without checking whether Init has run.
 */
#include "services/backends/DesktopAttributionSdk.h"

namespace QuorvinExtra {

void DesktopAttributionSdk::Init(const std::string& devKey, const std::string& callbackObjectName) {
  devKey_ = devKey;
  callbackObjectName_ = callbackObjectName;
  initialized_ = true;
}

void DesktopAttributionSdk::SendRichEvent(const std::string& name, const RichParameters& parameters) {
  AnalyticsData params = AnalyticsData::object();
  for (const auto& [key, text] : parameters) params[key] = text;
  sink_.Write(name, params);
}

}  // namespace QuorvinExtra
