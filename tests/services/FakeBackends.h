/*
 * Supplies in-memory backends for the platform service interfaces and puts them into the current
 * PlatformServices. Their state is in plain public fields: a test sets the switches before
 * start-up runs and reads the recorded calls afterwards. Install gives ownership away but returns
 * a raw pointer, which is how a test reaches a backend once it is in place. InstallInstantStartup
 * fills seven services in one call, and a test can then install its own backend over one of them.
 */
#pragma once
// Backends for tests: ones that answer at once (so start-up holds only for what a test adds) and ones that
// record what the facades handed them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// Counts as initialized before Init returns, so start-up has nothing to wait for.
struct InstantRuntime : QuorvinExtra::MobileRuntime {
  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  bool initialized = false;
};

// Raises exactly one of the two events from inside Init. Listeners must be attached and `succeed`
// chosen before that call, or the outcome is missed.
struct InstantLogin : QuorvinExtra::GameServicesLogin {
  void Init() override { succeed ? loginSucceeded.Invoke() : loginFailed.Invoke(); }
  bool succeed = true;
};

/// Ready at once, or only when Finish() is called (deferred).
struct InstantSocial : QuorvinExtra::SocialSdk {
  // The callback is stored first in both modes, so an immediate start and a deferred one finish
  // along the same path.
  void Init(std::function<void()> onInitialized) override {
    pending = std::move(onInitialized);
    if (!deferred) Finish();
  }
  void Finish() {
    initialized = true;
    // `initialized` is already true when the callback runs. Moving the callback to a local first
    // lets it call Init again without replacing the function that is running; an empty callback is
    // skipped.
    if (auto cb = std::move(pending)) cb();
  }
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override { events.push_back("activate"); }
  std::string AppId() const override { return appId; }
  void LogAppEvent(const std::string& name, std::optional<float> value, const QuorvinExtra::AnalyticsData& p) override {
    appEvents.push_back({name, value, p});
  }
  struct AppEvent {
    std::string name;
    // Stays optional so that a test can tell an event without a value from one with the value 0.
    std::optional<float> valueToSum;
    QuorvinExtra::AnalyticsData parameters;
  };
  std::vector<AppEvent> appEvents;
  // Set before Init to hold the ready callback back until the test calls Finish.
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
  void SendRichEvent(const std::string& name, const RichParameters& parameters) override {
    richEvents.emplace_back(name, parameters);
  }
  // The key from SetDevKey and the key from Init are kept apart, so a test can check both routes.
  // A repeated call overwrites the earlier value.
  std::string devKey, appId, initKey, callbackObject;
  std::vector<std::pair<std::string, RichParameters>> richEvents;
};

struct RecordingGameAnalytics : QuorvinExtra::GameAnalyticsSdk {
  void Initialize() override { calls.push_back("Initialize"); }
  void SetSocialAppId(const std::string& id) override { calls.push_back("SetSocialAppId " + id); }
  void ProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2, const std::string& p3,
                        int32_t score) override {
    // The status is written as its number: status 1 with parts a, b, c and score 250 becomes
    // "progression 1 a:b:c 250".
    events.push_back("progression " + std::to_string(static_cast<int>(status)) + " " + p1 + ":" + p2 + ":" + p3 + " " +
                     std::to_string(score));
  }
  void DesignEvent(const std::string& id, std::optional<float> value) override {
    // std::to_string prints six decimals, so a value of 2.5 ends the text with " 2.500000";
    // without a value nothing is added.
    events.push_back("design " + id + (value ? " " + std::to_string(*value) : ""));
  }
  // Set-up calls in the order they came, kept apart from the events so that tests can check that
  // order alone.
  std::vector<std::string> calls;
  /// Progression and design events, as text.
  std::vector<std::string> events;
};

// Clearing and scheduling go into one list, so a test can check their order. No schedule is kept:
// cancelling is recorded but removes nothing.
struct RecordingNotifications : QuorvinExtra::LocalNotificationService {
  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  void CancelAllPending() override { calls.push_back("CancelAllPending"); }
  void ClearAllDelivered() override { calls.push_back("ClearAllDelivered"); }
  void ScheduleAt(const QuorvinExtra::LocalNotificationContent& content, const engine::DateTime& when) override {
    calls.push_back("ScheduleAt " + IdOf(content) + " " + when.ToString());
  }
  void ScheduleAfter(const QuorvinExtra::LocalNotificationContent& content, int64_t delay, bool weekly) override {
    // A weekly "d3" reminder in 3600 seconds is recorded as "ScheduleAfter d3 3600 weekly".
    calls.push_back("ScheduleAfter " + IdOf(content) + " " + std::to_string(delay) + (weekly ? " weekly" : ""));
  }
  static std::string IdOf(const QuorvinExtra::LocalNotificationContent& content) {
    const auto id = content.userInfo.find("id");
    // A missing id becomes visible text instead of an exception, so a failed comparison shows what
    // was absent.
    return id != content.userInfo.end() ? id->second : "(no id)";
  }
  bool initialized = false;
  std::vector<std::string> calls;
};

struct RecordingUrlOpener : QuorvinExtra::UrlOpener {
  // Reports success without opening anything.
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
  // Taken before the move, which leaves `backend` null. The pointer is good only as long as
  // PlatformServices keeps this backend.
  T* raw = backend.get();
  (QuorvinExtra::PlatformServices::Current().*setter)(std::move(backend));
  return raw;
}

/// Every start-up service ready at once: only the "tiny" waiter and what a test adds hold the game scene.
inline void InstallInstantStartup() {
  using QuorvinExtra::PlatformServices;
  // The returned pointers are dropped here, so a test that needs to look into one of these
  // backends installs its own after this call.
  Install<InstantRuntime>(&PlatformServices::SetMobileRuntime);
  Install<InstantLogin>(&PlatformServices::SetGameServicesLogin);
  Install<InstantSocial>(&PlatformServices::SetSocialSdk);
  Install<RecordingAttribution>(&PlatformServices::SetAttributionSdk);
  Install<RecordingGameAnalytics>(&PlatformServices::SetGameAnalyticsSdk);
  Install<RecordingNotifications>(&PlatformServices::SetLocalNotifications);
  Install<RecordingUrlOpener>(&PlatformServices::SetUrlOpener);
}

}  // namespace services::test
