#include "services/AdsCoreEasy.h"

#include "services/AdMediation.h"
#include "services/BackendSubscription.h"
#include "services/PlatformServices.h"

namespace QuorvinExtra {
namespace {

using AdEvent = BackendSubscription<const std::string&, const std::string&>;
AdEvent gInterstitialCompleted;
AdEvent gRewardedCompleted;
AdEvent gRewardedSkipped;

}  // namespace

void AdsCoreEasy::Init() {
  AdMediation& ads = PlatformServices::Current().adMediation();
  gInterstitialCompleted.Replace(ads, ads.interstitialCompleted, &AdsCoreEasy::OnInterstitialCompleted);
  gRewardedCompleted.Replace(ads, ads.rewardedCompleted, &AdsCoreEasy::OnRewardCompleted);
  gRewardedSkipped.Replace(ads, ads.rewardedSkipped, &AdsCoreEasy::OnRewardSkipped);
}

void AdsCoreEasy::OnInterstitialCompleted(const std::string&, const std::string&) {
  // Taken out before the call: the callback may well ask for the next ad, which sets a new one.
  auto callback = std::move(onInterFinished_);
  onInterFinished_ = nullptr;
  if (callback) callback(true);
}

void AdsCoreEasy::OnRewardCompleted(const std::string&, const std::string&) {
  auto callback = std::move(onRewardCompleted_);
  ClearRewardCallbacks();
  if (callback) callback();
}

void AdsCoreEasy::OnRewardSkipped(const std::string&, const std::string&) {
  auto callback = std::move(onRewardSkipped_);
  ClearRewardCallbacks();
  if (callback) callback();
}

void AdsCoreEasy::ClearRewardCallbacks() {
  onRewardCompleted_ = nullptr;
  onRewardSkipped_ = nullptr;
}

}  // namespace QuorvinExtra
