#pragma once
// The ads facade's other backend: the ad network directly, without the mediation, with the same
// operations as AdsCoreEasy. Interchangeable with it; the facade uses the mediation.

#include <functional>

#include "services/RewardedAdsType.h"

namespace QuorvinExtra {

class AdsCoreManual {
 public:
  /// Starts the ad network (AppLovinHelper::Init).
  static void Init();
  /// Nothing to do after start-up.
  static void PostInit() {}
  /// An interstitial if one is preloaded; `onFinished` at once with whether one showed.
  static bool ShowInterstitial(std::function<void(bool)> onFinished);
  /// A rewarded ad if one is ready ("Show AppLovin reward ads"); the callbacks run at its end.
  static bool ShowRewarded(RewardedAdsType type, std::function<void()> onComplete, std::function<void()> onSkip);
  /// A rewarded ad is ready.
  static bool IsRewardedAvailable();
};

}  // namespace QuorvinExtra
