#pragma once
// The social SDK on the desktop: ready in the next frame. Its application id is a setting
// (BRINDLEWICK_SOCIAL_APP_ID), empty when not configured.

#include "services/SocialSdk.h"

namespace QuorvinExtra {

class DesktopSocialSdk : public SocialSdk {
 public:
  /// Environment variable holding the application id.
  static constexpr const char* kAppIdVariable = "BRINDLEWICK_SOCIAL_APP_ID";

  void Init(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { activated_ = true; }
  std::string AppId() const override;

  /// True once ActivateApp() was called.
  bool activated() const { return activated_; }

 private:
  bool initialized_ = false;
  bool activated_ = false;
};

}  // namespace QuorvinExtra
