#pragma once
// The game-analytics SDK (progression and design events), as far as start-up needs it.

#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class GameAnalyticsSdk : public ServiceBackend {
 public:
  /// Initialises the SDK.
  virtual void Initialize() = 0;
  /// Links the social SDK's application id, so both back ends count the same players.
  virtual void SetSocialAppId(const std::string& appId) = 0;
};

}  // namespace QuorvinExtra
