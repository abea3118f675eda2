#pragma once
// The game-analytics SDK on the desktop: keeps that it was started and the linked social id.

#include "services/GameAnalyticsSdk.h"

namespace QuorvinExtra {

class DesktopGameAnalyticsSdk : public GameAnalyticsSdk {
 public:
  void Initialize() override { initialized_ = true; }
  void SetSocialAppId(const std::string& appId) override { socialAppId_ = appId; }

  /// True after Initialize().
  bool initialized() const { return initialized_; }
  /// The social application id it was linked with.
  const std::string& socialAppId() const { return socialAppId_; }

 private:
  bool initialized_ = false;
  std::string socialAppId_;
};

}  // namespace QuorvinExtra
