#pragma once
// The game-analytics SDK on the desktop: keeps that it was started and the linked social id, and writes its
// events to analytics-gameanalytics.jsonl in the data directory: "progression" with status ("Start",
// "Complete", "Fail"), progression01..03 and score; "design" with eventId and, when given, value.

#include "services/GameAnalyticsSdk.h"
#include "services/backends/AnalyticsSink.h"

namespace QuorvinExtra {

class DesktopGameAnalyticsSdk : public GameAnalyticsSdk {
 public:
  /// Name of this back end in its file name.
  static constexpr const char* kBackendName = "gameanalytics";

  void Initialize() override { initialized_ = true; }
  void SetSocialAppId(const std::string& appId) override { socialAppId_ = appId; }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression01, const std::string& progression02,
                        const std::string& progression03, int32_t score) override;
  void DesignEvent(const std::string& eventId, std::optional<float> value) override;

  /// True after Initialize().
  bool initialized() const { return initialized_; }
  /// The social application id it was linked with.
  const std::string& socialAppId() const { return socialAppId_; }

 private:
  bool initialized_ = false;
  std::string socialAppId_;
  AnalyticsSink sink_{kBackendName};
};

}  // namespace QuorvinExtra
