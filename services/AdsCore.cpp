/*
 * Decides whether an ad may show, hands the request to AdsCoreEasy, and keeps two time stamps in
 * the player preferences that pace interstitials. A rewarded ad watched to its end writes one
 * stamp and a shown interstitial writes the other; ShowInterstitial reads both before its next
 * unforced show. AdsCoreEasy::Init must run first, through Init, because it subscribes to the
 * events that end an ad and run the callbacks.
 */
#include "services/AdsCore.h"

#include <charconv>
#include <string>

#include "engine/app/BuildFlags.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdsCoreEasy.h"
#include "services/AdsLog.h"
#include "services/AnalyticsCore.h"
#include "services/PublishingConfig.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysToUnixEpoch = 719162;

int64_t ReadTicks(const char* key) {
  const std::string text = engine::PlayerPrefs::GetString(key, "0");
  // The whole text must parse: "12x", an empty string or a number too large for int64_t all give
  // 0, which pacing treats as long ago.
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void WriteTicks(const char* key, int64_t ticks) { engine::PlayerPrefs::SetString(key, std::to_string(ticks)); }

double SecondsSince(int64_t now, int64_t then) { return static_cast<double>(now - then) / AdsCore::kTicksPerSecond; }

}  // namespace

void AdsCore::Init() {
  SuperLog::Log("Init Ads...", nullptr, "Core", engine::Color::Magenta());
  AdsCoreEasy::Init();
}

void AdsCore::PostInit() { SuperLog::Log("Post init Ads...", nullptr, "Core", engine::Color::Magenta()); }

int64_t AdsCore::Ticks(const engine::DateTime& t) {
  // 1970-01-01 00:00:00 gives 719162 * 86400 = 62135596800 seconds, or 621355968000000000 ticks.
  const int64_t seconds = (t.DaysSinceEpoch() + kDaysToUnixEpoch) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return seconds * kTicksPerSecond;
}

int64_t AdsCore::LastInterstitialTime() { return ReadTicks(kInterstitialLastKey); }
void AdsCore::SetLastInterstitialTime(int64_t ticks) { WriteTicks(kInterstitialLastKey, ticks); }
int64_t AdsCore::LastCompletedRewardTime() { return ReadTicks(kRewardCompleteLastKey); }
void AdsCore::SetLastCompletedRewardTime(int64_t ticks) { WriteTicks(kRewardCompleteLastKey, ticks); }

void AdsCore::ShowRewarded(RewardedAdsType type, std::function<void()> onComplete, std::function<void()> onSkip,
                           std::function<void()> onNoAds) {
  // Reported before any network is tried, so requests that find no ad are counted too.
  AnalyticsCore::SeekRewardedAds(type);
  auto completion = [type, onComplete = std::move(onComplete)] {
    SetLastCompletedRewardTime(NowTicks());
    AnalyticsCore::CompleteRewardedAds(type);
    if (onComplete) onComplete();
  };
  // `completion` is passed as a copy, which keeps it callable for the editor branch below.
  if (AdsCoreEasy::ShowRewarded(completion, std::move(onSkip))) {
    LogAds("Reward ads showing");
    return;
  }
  LogAds("No reward ads shown");
  if (engine::BuildFlags::IsEditor()) {
    LogAds("Auto reward ads on editor");
    completion();
    return;
  }
  if (onNoAds) onNoAds();
}

void AdsCore::ShowInterstitial(std::function<void(bool)> onFinished, bool force) {
  const PublishingConfig* config = PublishingConfig::Instance();
  const PublishingConfig defaults;
  const PublishingConfig& c = config ? *config : defaults;
  if (!c.interstitialEnabled) {
    LogAds("Inter ads disabled");
    if (onFinished) onFinished(false);
    return;
  }
  const int64_t now = NowTicks();
  if (!force) {
    // Both gaps must have passed, limits included: with an interval of 30, 29 seconds blocks and
    // 30 allows. A stamp of 0 passes any ordinary interval.
    const bool allowed =
        SecondsSince(now, LastInterstitialTime()) >= static_cast<double>(c.interstitialInterval) &&
        SecondsSince(now, LastCompletedRewardTime()) >= static_cast<double>(c.interstitialIntervalPostRewarded);
    if (!allowed) {
      LogAds("Should not show interstitial now");
      if (onFinished) onFinished(false);
      return;
    }
  }
  // Passed by copy because the call at the end still needs it when no network showed an ad.
  if (AdsCoreEasy::ShowInterstitial(onFinished)) {
    LogAds("Inter ads showing");
    // Forced shows are stamped as well, so they also hold back the next unforced one.
    SetLastInterstitialTime(now);
    return;
  }
  LogAds("No inter ads shown");
  if (onFinished) onFinished(false);
}

bool AdsCore::IsRewardedAvailable() { return AdsCoreEasy::IsRewardedAvailable(); }

}  // namespace QuorvinExtra
