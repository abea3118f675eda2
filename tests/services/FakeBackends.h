#pragma once
// Backends for tests: ones that answer at once (so start-up holds only for what a test adds) and ones that
// record what the facades handed them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/AttributionSdk.h"
#include "services/GameAnalyticsSdk.h"
#include "services/GameServicesLogin.h"
#include "services/LocalNotificationService.h"
#include "services/MobileRuntime.h"
#include "services/PlatformServices.h"
#include "services/SocialSdk.h"
#include "services/UrlOpener.h"

namespace services::test {

struct InstantRuntime : QuorvinExtra::MobileRuntime {
  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  bool initialized = false;
};

struct InstantLogin : QuorvinExtra::GameServicesLogin {
  void Init() override { succeed ? loginSucceeded.Invoke() : loginFailed.Invoke(); }
  bool succeed = true;
};

/// Ready at once, or only when Finish() is called (deferred).
struct InstantSocial : QuorvinExtra::SocialSdk {
  void Init(std::function<void()> onInitialized) override {
    pending = std::move(onInitialized);
    if (!deferred) Finish();
  }
  void Finish() {
    initialized = true;
    if (auto cb = std::move(pending)) cb();
  }
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override { events.push_back("activate"); }
  std::string AppId() const override { return appId; }
  bool deferred = false;
  bool initialized = false;
  std::function<void()> pending;
  std::string appId = "social-id";
  std::vector<std::string> events;
};

struct RecordingAttribution : QuorvinExtra::AttributionSdk {
  void SetDevKey(const std::string& k) override { devKey = k; }
  void SetAppId(const std::string& id) override { appId = id; }
  void Init(const std::string& k, const std::string& object) override {
    initKey = k;
    callbackObject = object;
  }
  std::string devKey, appId, initKey, callbackObject;
};

struct RecordingGameAnalytics : QuorvinExtra::GameAnalyticsSdk {
  void Initialize() override { calls.push_back("Initialize"); }
  void SetSocialAppId(const std::string& id) override { calls.push_back("SetSocialAppId " + id); }
  std::vector<std::string> calls;
};

struct RecordingNotifications : QuorvinExtra::LocalNotificationService {
  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  void CancelAllPending() override { calls.push_back("CancelAllPending"); }
  void ClearAllDelivered() override { calls.push_back("ClearAllDelivered"); }
  bool initialized = false;
  std::vector<std::string> calls;
};

struct RecordingUrlOpener : QuorvinExtra::UrlOpener {
  bool Open(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  std::vector<std::string> urls;
};

/// Installs a backend of type T and returns it (owned by the engine's PlatformServices).
template <class T, class Setter>
T* Install(Setter setter) {
  auto backend = std::make_unique<T>();
  T* raw = backend.get();
  (QuorvinExtra::PlatformServices::Current().*setter)(std::move(backend));
  return raw;
}

/// Every start-up service ready at once: only the "tiny" waiter and what a test adds hold the game scene.
inline void InstallInstantStartup() {
  using QuorvinExtra::PlatformServices;
  Install<InstantRuntime>(&PlatformServices::SetMobileRuntime);
  Install<InstantLogin>(&PlatformServices::SetGameServicesLogin);
  Install<InstantSocial>(&PlatformServices::SetSocialSdk);
  Install<RecordingAttribution>(&PlatformServices::SetAttributionSdk);
  Install<RecordingGameAnalytics>(&PlatformServices::SetGameAnalyticsSdk);
  Install<RecordingNotifications>(&PlatformServices::SetLocalNotifications);
  Install<RecordingUrlOpener>(&PlatformServices::SetUrlOpener);
}

}  // namespace services::test
