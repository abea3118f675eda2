#pragma once
// The attribution SDK on the desktop: keeps what it was given and that it was started. Nothing here is
// written anywhere: the developer key is a secret.

#include "services/AttributionSdk.h"

namespace QuorvinExtra {

class DesktopAttributionSdk : public AttributionSdk {
 public:
  void SetDevKey(const std::string& devKey) override { devKey_ = devKey; }
  void SetAppId(const std::string& appId) override { appId_ = appId; }
  void Init(const std::string& devKey, const std::string& callbackObjectName) override;

  /// True after Init().
  bool initialized() const { return initialized_; }
  /// The application id it reports under.
  const std::string& appId() const { return appId_; }
  /// The object its callbacks would go to.
  const std::string& callbackObjectName() const { return callbackObjectName_; }

 private:
  std::string devKey_;
  std::string appId_;
  std::string callbackObjectName_;
  bool initialized_ = false;
};

}  // namespace QuorvinExtra
