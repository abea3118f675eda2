#pragma once
// The game-analytics SDK: progression events (a level's start, completion or failure) and design events.

#include <cstdint>
#include <optional>
#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class GameAnalyticsSdk : public ServiceBackend {
 public:
  /// Initialises the SDK.
  virtual void Initialize() = 0;
  /// Links the social SDK's application id, so both back ends count the same players.
  virtual void SetSocialAppId(const std::string& appId) = 0;

  /// Outcome a progression event reports.
  enum class ProgressionStatus { Start, Complete, Fail };
  /// A progression event with its three parts and score.
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                const std::string& progression02, const std::string& progression03, int32_t score) = 0;
  /// A design event with id `eventId` ("key:part:part..."), and `value` when given.
  virtual void DesignEvent(const std::string& eventId, std::optional<float> value) = 0;
};

}  // namespace QuorvinExtra
