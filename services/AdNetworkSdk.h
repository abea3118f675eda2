#pragma once
// The ad-network SDK the direct ads backend talks to (without the mediation): key and logging set-up,
// one preloaded interstitial and one rewarded ad at a time, and messages sent by name to a receiver object
// in the scene ("onAppLovinEventReceived" with an event text, "failedToReceiveAd" with an error code).

#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class AdNetworkSdk : public ServiceBackend {
 public:
  /// Sets the SDK key (a setting; never logged).
  virtual void SetSdkKey(const std::string& key) = 0;
  /// Switches the SDK's verbose logging with its report key (a setting; never logged).
  virtual void SetVerboseLogging(const std::string& reportKey) = 0;
  /// Starts the SDK.
  virtual void Initialize() = 0;
  /// The name of the scene object the SDK sends its messages to.
  virtual void SetMessageReceiver(const std::string& objectName) = 0;

  /// Starts loading an interstitial (nothing when one is loading or preloaded).
  virtual void PreloadInterstitial() = 0;
  /// An interstitial is preloaded.
  virtual bool HasPreloadedInterstitial() = 0;
  /// Shows the preloaded interstitial.
  virtual void ShowInterstitial() = 0;

  /// Starts loading a rewarded ad (nothing when one is loading or ready).
  virtual void LoadRewarded() = 0;
  /// A rewarded ad is ready.
  virtual bool IsRewardedReady() = 0;
  /// Shows the ready rewarded ad; its end reaches the receiver as "REWARDAPPROVED" (watched to the end),
  /// "REWARDREJECTED" or "USERCLOSEDEARLY".
  virtual void ShowRewarded() = 0;
};

}  // namespace QuorvinExtra
