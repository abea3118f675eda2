#pragma once
// The ads facade's backend over the advertising mediation SDK. It walks the mediation's networks in order
// and shows the first ready ad (asking the others to load), and keeps at most one pending interstitial
// callback and one pending pair of rewarded callbacks; the mediation's completion events run and clear them.

#include <functional>
#include <string>
#include <vector>

namespace QuorvinExtra {

class AdsCoreEasy {
 public:
  /// Listens to the mediation's interstitial-completed, rewarded-completed and rewarded-skipped events,
  /// dropping its earlier listeners first (so calling it twice leaves one listener on each).
  static void Init();
  /// Nothing to do after start-up.
  static void PostInit() {}

  /// The networks tried, in order: the mediation's own list (the direct network first, then another).
  static std::vector<std::string> loadedAdNetworks();

  /// Shows a rewarded ad on the first network that has one ready, keeping the callbacks for its end; asks
  /// each network before it to load one. False (callbacks cleared) when no network had one.
  static bool ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip);
  /// Shows an interstitial the same way; `onFinished(true)` runs when it closes. False when none showed.
  static bool ShowInterstitial(std::function<void(bool)> onFinished);
  /// A rewarded ad is ready on the mediation's default rewarded network.
  static bool IsRewardedAvailable();

  /// Runs the pending interstitial callback with true, then clears it. Network and placement are not read.
  static void OnInterstitialCompleted(const std::string& network, const std::string& placement);
  /// Runs the pending rewarded-completed callback, then clears both rewarded callbacks.
  static void OnRewardCompleted(const std::string& network, const std::string& placement);
  /// Runs the pending rewarded-skipped callback, then clears both rewarded callbacks.
  static void OnRewardSkipped(const std::string& network, const std::string& placement);
  /// Drops both pending rewarded callbacks.
  static void ClearRewardCallbacks();

 private:
  static inline std::function<void(bool)> onInterFinished_;
  static inline std::function<void()> onRewardCompleted_;
  static inline std::function<void()> onRewardSkipped_;
};

}  // namespace QuorvinExtra
