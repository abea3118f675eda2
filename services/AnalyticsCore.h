#pragma once
// The analytics facade: every report of the game goes through here to the four back ends (the engine's
// analytics, the social SDK, the attribution SDK, the game-analytics SDK). Event names and parameter keys are
// a wire format shared with the dashboards: they never change. Inside the editor only the engine's standard
// events and the fake impression are sent, so development sessions do not pollute the numbers.

#include <optional>
#include <string>
#include <vector>

#include "services/AnalyticsData.h"
#include "services/RewardedAdsType.h"

namespace QuorvinExtra {

class AnalyticsCrashData;
class AnalyticsLevelData;

class AnalyticsCore {
 public:
  /// A payload that can report itself as a game-analytics design event.
  class IGAableData {
   public:
    virtual ~IGAableData() = default;
    /// A new dictionary of the payload's parameters.
    virtual AnalyticsData Data() const = 0;

   protected:
    /// Forwards to AnalyticsCore::DoGADesignEvent.
    static void DoSendGADesignEvent(const std::string& key, std::optional<float> value,
                                    const std::vector<AnalyticsData>& parts);
  };

  /// Start-up waiter tag held until the social SDK is ready.
  static constexpr const char* kSocialLoadWaiterTag = "FB INIT";
  /// Scene object the attribution SDK sends its callbacks to.
  static constexpr const char* kAttributionCallbackObject = "AppsFlyerCallbacks";
  /// Most parts a design event id carries; later ones are dropped.
  static constexpr int kMaxDesignParts = 4;

  /// Starts the social SDK (holding start-up with "FB INIT" until it is ready, then activating the app), the
  /// attribution SDK (developer key and package id from PublishingConfig) and the game-analytics SDK.
  static void Init();

  /// Outside the editor: the custom event `name` with `data` to the engine, the social SDK (no value to sum)
  /// and the attribution SDK (every value as text).
  static void DoCustomEvent(const std::string& name, const AnalyticsData& data);
  /// Outside the editor: the game-analytics design event "key:part1:...:part4", with `value` when given.
  static void DoGADesignEvent(const std::string& key, std::optional<float> value = std::nullopt,
                              const std::vector<AnalyticsData>& parts = {});
  /// The design event id: `key`, then ":" and the text of each of the first four parts.
  static std::string DesignEventId(const std::string& key, const std::vector<AnalyticsData>& parts);

  /// A level starts: engine level start; social "fb_mobile_level_achieved" (value = level); progression Start.
  static void LevelStart(const AnalyticsLevelData& data);
  /// A level is won: engine level complete; custom "level_complete_custom" with the payload and "level";
  /// progression Complete; design "level_complete_custom" with the level as value.
  static void LevelComplete(const AnalyticsLevelData& data);
  /// A level is lost: engine level fail; progression Fail.
  static void LevelFail(const AnalyticsLevelData& data);
  /// A cheerleader crashed while playing: custom "fallen" with the crash data.
  static void OnCrash(const AnalyticsCrashData& crash);
  /// Every stacked or crashed cheerleader: attribution "af_fakeImpression" with "imp" = "1", even in the editor.
  static void OrvantaRunEnd();
  /// The tutorial's first cheerleader starts: engine tutorial start; design "tutorial:start".
  static void TutorialStart();
  /// The tutorial level closes: engine tutorial complete; design "tutorial:complete".
  static void TutorialCompleted();
  /// A rewarded ad is requested: custom "seek_rewarded_ads" with "type"; design "seek_rewarded_ads:<type>".
  static void SeekRewardedAds(RewardedAdsType type);
  /// A rewarded ad was watched to the end: custom "watch_rewarded_ads" with "type"; design likewise.
  static void CompleteRewardedAds(RewardedAdsType type);
  /// The app was opened from notification `noti`: custom "open_app_from_noti" with "noti" and "delay"
  /// (seconds); design "open_app_from_noti:<noti>:<delay>".
  static void OpenAppFromNoti(const std::string& noti, double secondsFromFire);
  /// A shop item bought with coins: custom "buy_content" with "category", "name", "index"; design
  /// "buy_content:<name>:<category>:<index>".
  static void BuyContent(const std::string& name, const std::string& category, int index);
};

}  // namespace QuorvinExtra
