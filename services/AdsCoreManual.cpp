/*
 * Forwards the ad operations to AppLovinHelper, which does the showing and runs the callbacks.
 */
#include "services/AdsCoreManual.h"

#include "services/AppLovinHelper.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {

void AdsCoreManual::Init() { AppLovinHelper::Init(); }

bool AdsCoreManual::ShowInterstitial(std::function<void(bool)> onFinished) {
  return AppLovinHelper::ShowIntersitial(std::move(onFinished));
}

bool AdsCoreManual::ShowRewarded(RewardedAdsType, std::function<void()> onComplete, std::function<void()> onSkip) {
  // The type is ignored here, and no third callback is passed: the caller learns from the false
  // result that nothing showed.
  const bool shown = AppLovinHelper::ShowRewarded(std::move(onComplete), std::move(onSkip), nullptr);
  if (shown) SuperLog::Log("Show AppLovin reward ads", nullptr, "ADS", engine::Color::Green());
  return shown;
}

bool AdsCoreManual::IsRewardedAvailable() { return AppLovinHelper::IsRewardedAvailable(); }

}  // namespace QuorvinExtra
