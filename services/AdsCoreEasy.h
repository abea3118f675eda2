#pragma once
// The ads facade's backend over the advertising mediation SDK. It keeps at most one pending interstitial
// callback and one pending pair of rewarded callbacks; the mediation's completion events run and clear them.

#include <functional>
#include <string>

namespace QuorvinExtra {

class AdsCoreEasy {
 public:
  /// Listens to the mediation's interstitial-completed, rewarded-completed and rewarded-skipped events,
  /// dropping its earlier listeners first (so calling it twice leaves one listener on each).
  static void Init();
  /// Nothing to do after start-up.
  static void PostInit() {}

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
