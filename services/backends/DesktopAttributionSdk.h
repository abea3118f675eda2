#pragma once
// The attribution SDK on the desktop: keeps what it was given and that it was started, and writes its rich
// events to analytics-attribution.jsonl in the data directory. The developer key is a secret: it is never
// written anywhere.

#include "services/AttributionSdk.h"
#include "services/backends/AnalyticsSink.h"

namespace QuorvinExtra {

class DesktopAttributionSdk : public AttributionSdk {
 public:
  void SetDevKey(const std::string& devKey) override { devKey_ = devKey; }
  void SetAppId(const std::string& appId) override { appId_ = appId; }
  void Init(const std::string& devKey, const std::string& callbackObjectName) override;
  void SendRichEvent(const std::string& name, const RichParameters& parameters) override;

  /// Name of this back end in its file name.
  static constexpr const char* kBackendName = "attribution";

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
  AnalyticsSink sink_{kBackendName};
};

}  // namespace QuorvinExtra
