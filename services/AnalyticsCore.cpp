#include "services/AnalyticsCore.h"

#include "engine/core/Log.h"
#include "services/AttributionSdk.h"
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
  AttributionSdk& sdk = PlatformServices::Current().attributionSdk();
  sdk.SetDevKey(devKey);
  sdk.SetAppId(appId);
  sdk.Init(devKey, AnalyticsCore::kAttributionCallbackObject);
}

void InitGameAnalytics() {
  LogAnalytics("Init game analytics SDK...");
  PlatformServices& services = PlatformServices::Current();
  services.gameAnalyticsSdk().Initialize();
  services.gameAnalyticsSdk().SetSocialAppId(services.socialSdk().AppId());
}

}  // namespace

void AnalyticsCore::Init() {
  LogCore("Init Analytics...");
  InitSocial();
  InitAttribution();
  InitGameAnalytics();
}

}  // namespace QuorvinExtra
