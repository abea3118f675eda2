#pragma once
// The social SDK on the desktop: ready in the next frame. Its application id is a setting
// (BRINDLEWICK_SOCIAL_APP_ID), empty when not configured. App events go to analytics-social.jsonl in the data
// directory, a value to sum beside the params as "valueToSum".

#include "services/SocialSdk.h"
#include "services/backends/AnalyticsSink.h"

namespace QuorvinExtra {

class DesktopSocialSdk : public SocialSdk {
 public:
  /// Environment variable holding the application id.
  static constexpr const char* kAppIdVariable = "BRINDLEWICK_SOCIAL_APP_ID";

  void Init(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { activated_ = true; }
  std::string AppId() const override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnalyticsData& parameters) override;

  /// Name of this back end in its file name.
  static constexpr const char* kBackendName = "social";

  /// True once ActivateApp() was called.
  bool activated() const { return activated_; }

 private:
  bool initialized_ = false;
  bool activated_ = false;
  AnalyticsSink sink_{kBackendName};
};

}  // namespace QuorvinExtra
