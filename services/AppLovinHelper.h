#pragma once
// The direct backend's talk to the ad-network SDK: start-up with the SDK key and the report key (both
// settings, never logged), one preloaded interstitial, one rewarded ad with its pending callbacks, and the
// end of a rewarded ad as the listener reports it.

#include <functional>
#include <string>

namespace QuorvinExtra {

class AppLovinHelper {
 public:
  /// The setting that supplies the report key (the SDK key is PublishingConfig's appLovinKey).
  static constexpr const char* kReportKeyVariable = "BRINDLEWICK_APPLOVIN_REPORT_KEY";
  /// The receiver's object name when no listener is in the scene.
  static constexpr const char* kDefaultReceiver = "AppLovinListener";

  /// Sets the keys, starts the SDK, names the listener as its receiver and asks for both ads.
  static void Init();
  /// Shows the preloaded interstitial (and preloads the next); `onFinished(true)` at once when one showed,
  /// `onFinished(false)` (after asking for one) when none was preloaded.
  static bool ShowIntersitial(std::function<void(bool)> onFinished);
  /// Shows the ready rewarded ad, keeping the callbacks for its end, and loads the next; when none is ready,
  /// asks for one and runs `onNoAds`.
  static bool ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip,
                           std::function<void()> onNoAds);
  /// A rewarded ad is ready; when not, asks for one.
  static bool IsRewardedAvailable();
  /// The listener's end of a rewarded ad: runs the approved or the cancelled callback, clears both, loads
  /// the next ad.
  static void OnRewardAdsFinished(bool approved);

  /// The SDK key in use (the setting).
  static std::string key();
  /// The report key in use (the setting; empty when unset).
  static std::string reportKey();

 private:
  static inline std::function<void()> onRewardApproved_;
  static inline std::function<void()> onRewardCanceled_;
};

}  // namespace QuorvinExtra
