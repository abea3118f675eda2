/*
 * Turns game moments into events and sends each to the back ends that need it. The level,
 * tutorial, ad, notification and shop methods mostly build on three helpers: DoCustomEvent,
 * DoGADesignEvent and Progression. Those helpers return early in the editor, whereas direct calls
 * to the engine's analytics do not, so a new direct call to another back end needs its own check.
 * Init starts the three external SDKs, and the social one finishes through a callback that
 * releases the start-up waiter.
 */
#include "services/AnalyticsCore.h"

#include <algorithm>

#include "engine/app/BuildFlags.h"
#include "engine/core/Log.h"
#include "services/AnalyticsCrashData.h"
#include "services/AnalyticsLevelData.h"
#include "services/AttributionSdk.h"
#include "services/EngineAnalytics.h"
#include "services/GameAnalyticsSdk.h"
#include "services/LoadWaiterHost.h"
#include "services/PlatformServices.h"
#include "services/PublishingConfig.h"
#include "services/SocialSdk.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

void LogCore(const std::string& text) { SuperLog::Log(text, nullptr, "Core", engine::Color::Magenta()); }
void LogAnalytics(const std::string& text) { SuperLog::Log(text, nullptr, "Core.Analytics", engine::Color::Magenta()); }

void InitSocial() {
  LogAnalytics("Init social SDK...");
  if (LoadWaiterHost* host = LoadWaiterHost::Find()) {
    // Added before the SDK starts, so that a ready callback arriving at once still finds a waiter
    // to remove. Without a host, start-up is not held but the SDK is started all the same.
    host->AddLoadWaiter(AnalyticsCore::kSocialLoadWaiterTag);
  } else {
    engine::Log::Warning("AnalyticsCore: no start-up host (Bootstrap) to hold the game scene for the social SDK");
  }
  PlatformServices::Current().socialSdk().Init([] {
    PlatformServices::Current().socialSdk().ActivateApp();
    // Looked up again: the host outlives start-up, but nothing guarantees it is the one seen at Init.
    if (LoadWaiterHost* host = LoadWaiterHost::Find()) host->RemoveLoadWaiter(AnalyticsCore::kSocialLoadWaiterTag);
    LogAnalytics("Social SDK ready");
  });
}

void InitAttribution() {
  LogAnalytics("Init attribution SDK...");
  std::string devKey;
  std::string appId;
  if (const PublishingConfig* config = PublishingConfig::Instance()) {
    devKey = config->appsFlyerDevKey;
    appId = config->googleAppPackageName;
  } else {
    engine::Log::Error(
        "AnalyticsCore: PublishingConfig is missing; the attribution SDK starts without a developer "
        "key or application id");
  }
  // Without a config both strings are still empty here, and the SDK is started regardless.
  AttributionSdk& sdk = PlatformServices::Current().attributionSdk();
  sdk.SetDevKey(devKey);
  sdk.SetAppId(appId);
  sdk.Init(devKey, AnalyticsCore::kAttributionCallbackObject);
}

void InitGameAnalytics() {
  LogAnalytics("Init game analytics SDK...");
  PlatformServices& services = PlatformServices::Current();
  services.gameAnalyticsSdk().Initialize();
  // Runs right after InitSocial in Init, which does not wait for the social SDK's ready callback.
  services.gameAnalyticsSdk().SetSocialAppId(services.socialSdk().AppId());
}

void Progression(GameAnalyticsSdk::ProgressionStatus status, const AnalyticsLevelData& d) {
  // This one check covers the start, complete and fail progression events, so their callers need
  // none for it.
  if (engine::BuildFlags::IsEditor()) return;
  PlatformServices::Current().gameAnalyticsSdk().ProgressionEvent(status, d.GA_Progression_01, d.GA_Progression_02,
                                                                  d.GA_Progression_03, d.GA_Score);
}

}  // namespace

// Gives payload classes derived from IGAableData a way to the facade's design events, with the
// same editor check and part limit.
void AnalyticsCore::IGAableData::DoSendGADesignEvent(const std::string& key, std::optional<float> value,
                                                     const std::vector<AnalyticsData>& parts) {
  AnalyticsCore::DoGADesignEvent(key, value, parts);
}

void AnalyticsCore::DoCustomEvent(const std::string& name, const AnalyticsData& data) {
  if (engine::BuildFlags::IsEditor()) return;
  PlatformServices& services = PlatformServices::Current();
  services.engineAnalytics().CustomEvent(name, data);
  services.socialSdk().LogAppEvent(name, std::nullopt, data);
  // This SDK takes key and text pairs, so each value is converted. Data that is not an object
  // yields an empty list, and the event still goes out by name.
  AttributionSdk::RichParameters texts;
  if (data.is_object()) {
    for (const auto& [key, value] : data.items()) texts.emplace_back(key, AnalyticsText(value));
  }
  services.attributionSdk().SendRichEvent(name, texts);
}

std::string AnalyticsCore::DesignEventId(const std::string& key, const std::vector<AnalyticsData>& parts) {
  std::string id = key;
  // Extra parts are dropped silently: key "k" with parts "a" to "e" gives "k:a:b:c:d", and no
  // parts give just "k".
  const size_t kept = std::min(parts.size(), static_cast<size_t>(kMaxDesignParts));
  for (size_t i = 0; i < kept; ++i) id += ":" + AnalyticsText(parts[i]);
  return id;
}

void AnalyticsCore::DoGADesignEvent(const std::string& key, std::optional<float> value,
                                    const std::vector<AnalyticsData>& parts) {
  if (engine::BuildFlags::IsEditor()) return;
  PlatformServices::Current().gameAnalyticsSdk().DesignEvent(DesignEventId(key, parts), value);
}

void AnalyticsCore::LevelStart(const AnalyticsLevelData& d) {
  PlatformServices& services = PlatformServices::Current();
  services.engineAnalytics().LevelStart(d.LevelString(), d.Data());
  // Needs its own check because the call goes straight to the social SDK, to pass the level as the
  // value to sum, which DoCustomEvent never sends.
  if (!engine::BuildFlags::IsEditor())
    services.socialSdk().LogAppEvent("fb_mobile_level_achieved", static_cast<float>(d.Level()), d.Data());
  Progression(GameAnalyticsSdk::ProgressionStatus::Start, d);
}

void AnalyticsCore::LevelComplete(const AnalyticsLevelData& d) {
  PlatformServices::Current().engineAnalytics().LevelComplete(d.LevelString(), d.Data());
  // Uses CustomData() where the engine event above uses Data(), so a change to one payload does
  // not have to show up in the other.
  DoCustomEvent("level_complete_custom", d.CustomData());
  Progression(GameAnalyticsSdk::ProgressionStatus::Complete, d);
  DoGADesignEvent("level_complete_custom", static_cast<float>(d.Level()));
}

void AnalyticsCore::LevelFail(const AnalyticsLevelData& d) {
  PlatformServices::Current().engineAnalytics().LevelFail(d.LevelString(), d.Data());
  Progression(GameAnalyticsSdk::ProgressionStatus::Fail, d);
}

void AnalyticsCore::OnCrash(const AnalyticsCrashData& crash) { DoCustomEvent("fallen", crash.Data()); }

void AnalyticsCore::OrvantaRunEnd() {
  // Calls the SDK directly rather than through DoCustomEvent: that skips the editor check and
  // keeps the event from the other back ends.
  PlatformServices::Current().attributionSdk().SendRichEvent("af_fakeImpression", {{"imp", "1"}});
}

void AnalyticsCore::TutorialStart() {
  PlatformServices::Current().engineAnalytics().TutorialStart();
  // The step is a part of the id, so start and completion share the key "tutorial" and differ in
  // the suffix.
  DoGADesignEvent("tutorial", std::nullopt, {"start"});
}

void AnalyticsCore::TutorialCompleted() {
  PlatformServices::Current().engineAnalytics().TutorialComplete();
  DoGADesignEvent("tutorial", std::nullopt, {"complete"});
}

// AdsCore::ShowRewarded calls this for each request and CompleteRewardedAds for each completion,
// so the two events can be compared per type.
void AnalyticsCore::SeekRewardedAds(RewardedAdsType type) {
  DoCustomEvent("seek_rewarded_ads", {{"type", RewardedAdsTypeName(type)}});
  DoGADesignEvent("seek_rewarded_ads", std::nullopt, {RewardedAdsTypeName(type)});
}

void AnalyticsCore::CompleteRewardedAds(RewardedAdsType type) {
  DoCustomEvent("watch_rewarded_ads", {{"type", RewardedAdsTypeName(type)}});
  DoGADesignEvent("watch_rewarded_ads", std::nullopt, {RewardedAdsTypeName(type)});
}

void AnalyticsCore::OpenAppFromNoti(const std::string& noti, double secondsFromFire) {
  DoCustomEvent("open_app_from_noti", {{"noti", noti}, {"delay", secondsFromFire}});
  // The delay travels as the second part of the id, not as the event's numeric value.
  DoGADesignEvent("open_app_from_noti", std::nullopt, {noti, secondsFromFire});
}

void AnalyticsCore::BuyContent(const std::string& name, const std::string& category, int index) {
  DoCustomEvent("buy_content", {{"category", category}, {"name", name}, {"index", index}});
  // Parts are positional in the id, so their order matters here, unlike the keyed parameters
  // above. Three parts fit within kMaxDesignParts.
  DoGADesignEvent("buy_content", std::nullopt, {name, category, index});
}

void AnalyticsCore::Init() {
  LogCore("Init Analytics...");
  // The social SDK comes first because InitGameAnalytics reads its application id.
  InitSocial();
  InitAttribution();
  InitGameAnalytics();
}

}  // namespace QuorvinExtra
