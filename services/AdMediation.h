#pragma once
// The advertising mediation SDK: ready checks, loads and shows per network (for interstitial and rewarded
// ads), and the completion events the ads facade listens to. Each event carries the ad network and the
// placement it came from. A mediation may throw from any operation; the facade catches and moves on.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class AdMediation : public ServiceBackend {
 public:
  /// The networks the mediation serves, in the order the facade tries them (the direct network first).
  virtual std::vector<std::string> Networks() const = 0;

  /// An interstitial is loaded and can show on `network`.
  virtual bool IsInterstitialReady(const std::string& network) = 0;
  /// Starts loading an interstitial on `network` (nothing when one is loading or ready).
  virtual void LoadInterstitial(const std::string& network) = 0;
  /// Shows the ready interstitial of `network`; interstitialCompleted follows when it closes.
  virtual void ShowInterstitial(const std::string& network) = 0;

  /// A rewarded ad is loaded and can show on `network`.
  virtual bool IsRewardedReady(const std::string& network) = 0;
  /// Starts loading a rewarded ad on `network` (nothing when one is loading or ready).
  virtual void LoadRewarded(const std::string& network) = 0;
  /// Shows the ready rewarded ad of `network`; rewardedCompleted or rewardedSkipped follows.
  virtual void ShowRewarded(const std::string& network) = 0;
  /// A rewarded ad is ready on the mediation's default rewarded network.
  virtual bool IsRewardedReadyOnDefault() = 0;

  /// The placement the facade shows its ads in.
  static constexpr const char* kDefaultPlacement = "Default";

  /// An interstitial closed (network, placement).
  engine::Event<const std::string&, const std::string&> interstitialCompleted;
  /// A rewarded ad was watched to its end (network, placement).
  engine::Event<const std::string&, const std::string&> rewardedCompleted;
  /// A rewarded ad was closed before its end (network, placement).
  engine::Event<const std::string&, const std::string&> rewardedSkipped;
};

}  // namespace QuorvinExtra
