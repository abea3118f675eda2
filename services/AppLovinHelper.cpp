/*
 * Starts the ad network and shows its ads, asking for a new one after each show and each time none
 * is ready. Interstitials finish within the call, while a rewarded ad leaves its two callbacks in
 * static members until the listener calls OnRewardAdsFinished. Only one pair is kept, so a later
 * ShowRewarded that finds an ad ready replaces it.
 */
#include "services/AppLovinHelper.h"

#include <cstdlib>
#include <utility>

#include "services/AdNetworkSdk.h"
#include "services/AppLovinListener.h"
#include "services/PlatformServices.h"
#include "services/PublishingConfig.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

void LogDirect(const std::string& text) { SuperLog::Log(text, nullptr, "ADS", engine::Color::Green()); }

AdNetworkSdk& Sdk() { return PlatformServices::Current().adNetworkSdk(); }

}  // namespace

std::string AppLovinHelper::key() {
  const PublishingConfig* config = PublishingConfig::Instance();
  return config ? config->appLovinKey : std::string();
}

std::string AppLovinHelper::reportKey() {
  const char* value = std::getenv(kReportKeyVariable);
  // std::getenv returns null for an unset variable, and a std::string must not be built from null.
  return value ? value : "";
}

void AppLovinHelper::Init() {
  LogDirect("Setting the AppLovin SDK key");
  AppLovinListener* listener = AppLovinListener::Current();
  LogDirect(std::string("AppLovin listener found ") + (listener ? "AppLovinListener" : "none") + " - " +
            (listener ? listener->gameObject().name() : std::string()));
  AdNetworkSdk& sdk = Sdk();
  sdk.SetSdkKey(key());
  sdk.SetVerboseLogging(reportKey());
  sdk.Initialize();
  sdk.SetMessageReceiver(listener ? listener->gameObject().name() : kDefaultReceiver);
  sdk.PreloadInterstitial();
  sdk.LoadRewarded();
  LogDirect("AppLovin initialized");
}

bool AppLovinHelper::ShowIntersitial(std::function<void(bool)> onFinished) {
  AdNetworkSdk& sdk = Sdk();
  if (!sdk.HasPreloadedInterstitial()) {
    // This call does not wait for the requested ad: the caller hears false now, and a later call
    // can show it.
    sdk.PreloadInterstitial();
    if (onFinished) onFinished(false);
    return false;
  }
  sdk.ShowInterstitial();
  sdk.PreloadInterstitial();
  // This network reports a shown interstitial at once, not when it closes.
  if (onFinished) onFinished(true);
  return true;
}

bool AppLovinHelper::ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip,
                                  std::function<void()> onNoAds) {
  AdNetworkSdk& sdk = Sdk();
  if (!sdk.IsRewardedReady()) {
    sdk.LoadRewarded();
    if (onNoAds) onNoAds();
    return false;
  }
  // Stored before the ad is shown, so an end reported during ShowRewarded already finds its
  // callbacks.
  onRewardApproved_ = std::move(onComplete);
  onRewardCanceled_ = std::move(onSkip);
  sdk.ShowRewarded();
  sdk.LoadRewarded();
  return true;
}

bool AppLovinHelper::IsRewardedAvailable() {
  AdNetworkSdk& sdk = Sdk();
  if (sdk.IsRewardedReady()) return true;
  sdk.LoadRewarded();
  return false;
}

void AppLovinHelper::OnRewardAdsFinished(bool approved) {
  LogDirect(std::string("Reward ads finished. Approved: ") + (approved ? "True" : "False"));
  // The chosen callback moves to a local and both members are emptied before it runs. A callback
  // that shows another rewarded ad can then store a new pair without it being wiped here, and a
  // repeated report finds nothing to run.
  auto callback = approved ? std::move(onRewardApproved_) : std::move(onRewardCanceled_);
  onRewardApproved_ = nullptr;
  onRewardCanceled_ = nullptr;
  if (callback) callback();
  Sdk().LoadRewarded();
}

}  // namespace QuorvinExtra
