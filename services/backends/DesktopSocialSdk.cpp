/*
 * Readiness arrives through the desktop host's delayed routine, the application id comes from the
 * environment on each call, and app events go straight to the analytics sink.
 */
#include "services/backends/DesktopSocialSdk.h"

#include <cstdlib>

#include "services/backends/DesktopServicesHost.h"

namespace QuorvinExtra {

void DesktopSocialSdk::Init(std::function<void()> onInitialized) {
  DesktopServicesHost::After(0, WhileAlive([this, onInitialized = std::move(onInitialized)] {
                               // Set before the callback runs, so a callback that asks
                               // IsInitialized() already gets true.
                               initialized_ = true;
                               if (onInitialized) onInitialized();
                             }));
}

std::string DesktopSocialSdk::AppId() const {
  const char* value = std::getenv(kAppIdVariable);
  return value ? value : "";
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const AnalyticsData& parameters) {
  AnalyticsData extra = AnalyticsData::object();
  // The key is written only when a value was given, so a sum of 0 stays distinct from none.
  if (valueToSum) extra["valueToSum"] = AnalyticsFloat(*valueToSum);
  sink_.Write(name, parameters, extra);
}

}  // namespace QuorvinExtra
