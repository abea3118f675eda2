#pragma once
// The direct ad network on the desktop: one interstitial and one rewarded slot that load in real time and
// fill like the desktop mediation's networks (the same settings), show the same house ad, and send their
// messages to the receiver object by name, as the network's SDK does: "REWARDAPPROVED" for a rewarded ad
// watched to its end, "USERCLOSEDEARLY" for one closed before, and NO_FILL (204) for a load that found none.

#include <random>
#include <string>

#include "services/AdNetworkSdk.h"
#include "services/backends/DesktopAdMediation.h"
#include "services/backends/SimulatedAdLoad.h"

namespace QuorvinExtra {

class DesktopAdNetworkSdk : public AdNetworkSdk {
 public:
  /// The network's error code for a load that found no ad.
  static constexpr int kNoFill = 204;

  /// Settings from the environment, as the desktop mediation reads them.
  DesktopAdNetworkSdk();
  explicit DesktopAdNetworkSdk(const DesktopAdMediation::Settings& settings);

  void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
  void SetVerboseLogging(const std::string&) override {}
  void Initialize() override { initialized_ = true; }
  void SetMessageReceiver(const std::string& objectName) override { receiver_ = objectName; }
  void PreloadInterstitial() override { Load(interstitial_); }
  bool HasPreloadedInterstitial() override;
  void ShowInterstitial() override;
  void LoadRewarded() override { Load(rewarded_); }
  bool IsRewardedReady() override;
  void ShowRewarded() override;

  /// Started and given a key.
  bool ready() const { return initialized_ && keySet_; }
  /// The receiver's object name.
  const std::string& receiver() const { return receiver_; }

 private:
  void Load(SimulatedAdLoad& slot);
  SimulatedAdLoad::Stage StageOf(SimulatedAdLoad& slot);
  void SendEvent(const std::string& event) const;
  void SendLoadFailure(int code) const;

  DesktopAdMediation::Settings settings_;
  std::mt19937 random_;
  SimulatedAdLoad interstitial_;
  SimulatedAdLoad rewarded_;
  std::string receiver_;
  bool initialized_ = false;
  bool keySet_ = false;
  bool showing_ = false;
};

}  // namespace QuorvinExtra
