#pragma once
// The advertising mediation SDK: the completion events the ads facade listens to. Each event carries the
// ad network and the placement it came from.

#include <string>

#include "engine/core/Event.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class AdMediation : public ServiceBackend {
 public:
  /// An interstitial closed (network, placement).
  engine::Event<const std::string&, const std::string&> interstitialCompleted;
  /// A rewarded ad was watched to its end (network, placement).
  engine::Event<const std::string&, const std::string&> rewardedCompleted;
  /// A rewarded ad was closed before its end (network, placement).
  engine::Event<const std::string&, const std::string&> rewardedSkipped;
};

}  // namespace QuorvinExtra
