#pragma once
// The ads facade every screen goes through: rewarded ads with their analytics and completion stamp, and
// interstitials under the pacing rules (a minimum time since the last one started and since the last
// completed rewarded ad). The stamps are stored as the decimal text of 100-nanosecond ticks since
// 0001-01-01 00:00 on the local clock; a missing or unreadable stamp counts as 0 (long ago).

#include <cstdint>
#include <functional>

#include "engine/time/LocalClock.h"
#include "services/RewardedAdsType.h"

namespace QuorvinExtra {

class AdsCore {
 public:
  /// Preference key of the moment the last interstitial started.
  static constexpr const char* kInterstitialLastKey = "ADS_INTERS_LAST";
  /// Preference key of the moment the last rewarded ad was watched to its end.
  static constexpr const char* kRewardCompleteLastKey = "ADS_REWARD_COMPLETE_LAST";
  /// Ticks (100 ns) in one second.
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  /// Logs "Init Ads..." and starts the mediation backend. Runs after the mobile-services runtime and the
  /// analytics facade have started.
  static void Init();
  /// Logs "Post init Ads..."; runs once every start-up waiter is done, just before the game scene loads.
  static void PostInit();

  /// A rewarded ad for `type`: at most one callback runs, now or later. `onComplete` when it was watched
  /// to its end (the completion is stamped and reported first), `onSkip` when it was closed early,
  /// `onNoAds` when none could show (in the editor the reward is granted instead).
  static void ShowRewarded(RewardedAdsType type, std::function<void()> onComplete, std::function<void()> onSkip,
                           std::function<void()> onNoAds);
  /// An interstitial if the pacing allows (always with `force`, never while interstitials are switched off);
  /// `onFinished(true)` once one showed and closed, `onFinished(false)` at once when none showed.
  static void ShowInterstitial(std::function<void(bool)> onFinished, bool force = false);
  /// A rewarded ad is ready to show.
  static bool IsRewardedAvailable();

  /// When the last interstitial started (ticks; 0 when never or unreadable).
  static int64_t LastInterstitialTime();
  static void SetLastInterstitialTime(int64_t ticks);
  /// When the last rewarded ad was watched to its end (ticks; 0 when never or unreadable).
  static int64_t LastCompletedRewardTime();
  static void SetLastCompletedRewardTime(int64_t ticks);

  /// Ticks since 0001-01-01 00:00 of a local date and time.
  static int64_t Ticks(const engine::DateTime& t);
  /// The local clock now, in ticks.
  static int64_t NowTicks() { return Ticks(engine::LocalClock::Now()); }
};

}  // namespace QuorvinExtra
