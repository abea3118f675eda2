/*
 * Walks the mediation's networks for the first ready ad and holds the caller's callbacks until the
 * mediation reports how that ad ended. The show methods store callbacks in static members, and the
 * event handlers registered by Init take them out and run them. Since the events are not matched
 * to a request, only the latest request's callbacks are kept. An exception from one network is
 * logged and the walk moves on to the next.
 */
#include "services/AdsCoreEasy.h"

#include <exception>

#include "services/AdMediation.h"
#include "services/AdsLog.h"
#include "services/BackendSubscription.h"
#include "services/PlatformServices.h"

namespace QuorvinExtra {
namespace {

using AdEvent = BackendSubscription<const std::string&, const std::string&>;
// Kept at file scope so the subscriptions outlive Init and a second Init can replace them.
AdEvent gInterstitialCompleted;
AdEvent gRewardedCompleted;
AdEvent gRewardedSkipped;

// Rethrows the stored exception to reach its type; anything not derived from std::exception has no
// text to read and becomes "unknown error".
std::string What(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::vector<std::string> AdsCoreEasy::loadedAdNetworks() { return PlatformServices::Current().adMediation().Networks(); }

bool AdsCoreEasy::ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip) {
  // Drops what an earlier request left behind, so a late event cannot run its callbacks for this
  // one.
  ClearRewardCallbacks();
  AdMediation& ads = PlatformServices::Current().adMediation();
  // If the first network is not ready and the second is, the first is asked to load, the second
  // shows, and a third is never asked.
  for (const std::string& network : loadedAdNetworks()) {
    try {
      if (ads.IsRewardedReady(network)) {
        LogAds("EasyAds reward showing " + network);
        // Copies: if this network throws, the next one gets the same callbacks.
        onRewardCompleted_ = onComplete;
        onRewardSkipped_ = onSkip;
        // The callbacks are stored before this call, so an event raised during the show already
        // finds them.
        ads.ShowRewarded(network);
        return true;
      }
      LogAds("EasyAds reward reload " + network);
      ads.LoadRewarded(network);
    } catch (...) {
      // The callbacks were only kept for an ad that showed; a failed show must not leave them pending.
      ClearRewardCallbacks();
      LogAds("EasyAds reward exception " + What(std::current_exception()));
    }
  }
  return false;
}

bool AdsCoreEasy::ShowInterstitial(std::function<void(bool)> onFinished) {
  onInterFinished_ = nullptr;
  AdMediation& ads = PlatformServices::Current().adMediation();
  for (const std::string& network : loadedAdNetworks()) {
    try {
      if (ads.IsInterstitialReady(network)) {
        LogAds("EasyAds inter showing " + network);
        // A copy, so the next network can still be given the callback if this one throws.
        onInterFinished_ = onFinished;
        ads.ShowInterstitial(network);
        return true;
      }
      LogAds("EasyAds inter reload " + network);
      ads.LoadInterstitial(network);
    } catch (...) {
      onInterFinished_ = nullptr;
      LogAds("EasyAds inter exception " + What(std::current_exception()), engine::Color::Red());
    }
  }
  return false;
}

bool AdsCoreEasy::IsRewardedAvailable() {
  try {
    // Asks about the default network alone, while ShowRewarded tries each network, so the two can
    // differ.
    return PlatformServices::Current().adMediation().IsRewardedReadyOnDefault();
  } catch (...) {
    LogAds("EasyAds reward exception " + What(std::current_exception()));
    return false;
  }
}

void AdsCoreEasy::Init() {
  AdMediation& ads = PlatformServices::Current().adMediation();
  gInterstitialCompleted.Replace(ads, ads.interstitialCompleted, &AdsCoreEasy::OnInterstitialCompleted);
  gRewardedCompleted.Replace(ads, ads.rewardedCompleted, &AdsCoreEasy::OnRewardCompleted);
  gRewardedSkipped.Replace(ads, ads.rewardedSkipped, &AdsCoreEasy::OnRewardSkipped);
}

void AdsCoreEasy::OnInterstitialCompleted(const std::string&, const std::string&) {
  // Taken out before the call: the callback may well ask for the next ad, which sets a new one.
  auto callback = std::move(onInterFinished_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  onInterFinished_ = nullptr;
  if (callback) callback(true);
}

void AdsCoreEasy::OnRewardCompleted(const std::string&, const std::string&) {
  auto callback = std::move(onRewardCompleted_);
  // The skip callback goes too, as this ad has ended; clearing before the call protects callbacks
  // set by a new request made inside it.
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
