#pragma once
// The social/app-events SDK: start-up and app events.

#include <functional>
#include <optional>
#include <string>

#include "services/AnalyticsData.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class SocialSdk : public ServiceBackend {
 public:
  /// Starts initialising; `onInitialized` runs (on the main thread) once the SDK is ready.
  virtual void Init(std::function<void()> onInitialized) = 0;
  /// True once the SDK is ready.
  virtual bool IsInitialized() const = 0;
  /// Marks the app as activated (an app launch, for the SDK's install and session counts).
  virtual void ActivateApp() = 0;
  /// The SDK's application id (a setting; empty when not configured). Never logged.
  virtual std::string AppId() const = 0;
  /// Logs the app event `name`, with a value to sum when given, and `parameters`.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const AnalyticsData& parameters) = 0;
};

}  // namespace QuorvinExtra
